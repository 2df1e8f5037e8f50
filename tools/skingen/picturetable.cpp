/*
 * Holds the data that drives the generator: one row per picture, giving its id, size, caption and
 * drawing style. Rows are grouped by the part of the program they belong to, and buildTable joins
 * the groups into one vector that pictureTable builds on first use and then hands out by
 * reference. The generator's main program checks that table against Pictures::kAll, then draws and
 * writes it row by row. isButtonStrip tells it which rows stand for four stacked states, which
 * decides both the drawing function and the height of the file.
 */
#include "picturetable.h"

using namespace Pictures;

// The answer rests on the order of the Style enum: what is declared before FlatPrimary is a strip,
// and PopupClose is the last of those. A style inserted above FlatPrimary becomes a strip, with a
// file four times the row's height; one inserted below it is a single picture. Moving FlatPrimary
// or reordering the enum changes the answer without any compile error.
bool isButtonStrip(Style style)
{
    return style < Style::FlatPrimary;
}

namespace {

// The popup and main window frames are cut into eight pieces each. Rows of one frame share a
// style, so Piece alone tells the drawing code which part is wanted. Pieces that meet side by side
// have one height: 24 for the popup's top row and 7 for its bottom row, 143 and 22 for the main
// window's. Change such a height in all three rows of the set together.
std::vector<PictureRow> frames()
{
    // Values are matched to PictureRow's fields by position: id, role, size, label, style, glyph,
    // piece, colour, amount. An empty {} before a piece gives Glyph::None, the enum's zero value,
    // and fields left off the end take their defaults. The popup close button is the one strip in
    // this group, so its 14 by 14 row makes a 14 by 56 file.
    return {
        {kPopupFrameTopLeft, "popup frame, top-left corner", {13, 24}, u"", Style::PopupFrame, {}, Piece::TopLeft},
        {kPopupFrameTop, "popup frame, top edge", {164, 24}, u"", Style::PopupFrame, {}, Piece::Top},
        {kPopupFrameTopRight, "popup frame, top-right corner", {9, 24}, u"", Style::PopupFrame, {}, Piece::TopRight},
        {kPopupFrameLeft, "popup frame, left edge", {7, 116}, u"", Style::PopupFrame, {}, Piece::Left},
        {kPopupFrameRight, "popup frame, right edge", {7, 126}, u"", Style::PopupFrame, {}, Piece::Right},
        {kPopupFrameBottomLeft, "popup frame, bottom-left", {7, 7}, u"", Style::PopupFrame, {}, Piece::BottomLeft},
        {kPopupFrameBottom, "popup frame, bottom edge", {170, 7}, u"", Style::PopupFrame, {}, Piece::Bottom},
        {kPopupFrameBottomRight, "popup frame, bottom-right", {7, 7}, u"", Style::PopupFrame, {}, Piece::BottomRight},
        {kPopupClose, "popup close button", {14, 14}, u"", Style::PopupClose, Glyph::Close},
        {kMainFrameTopLeft, "main window, top-left", {200, 143}, u"", Style::MainFrame, {}, Piece::TopLeft},
        {kMainFrameTop, "main window, top edge", {16, 143}, u"", Style::MainFrame, {}, Piece::Top},
        {kMainFrameTopRight, "main window, top-right", {16, 143}, u"", Style::MainFrame, {}, Piece::TopRight},
        {kMainFrameLeft, "main window, left edge", {7, 16}, u"", Style::MainFrame, {}, Piece::Left},
        {kMainFrameRight, "main window, right edge", {7, 16}, u"", Style::MainFrame, {}, Piece::Right},
        {kMainFrameBottomLeft, "main window, bottom-left", {7, 22}, u"", Style::MainFrame, {}, Piece::BottomLeft},
        {kMainFrameBottom, "main window, bottom edge", {16, 22}, u"", Style::MainFrame, {}, Piece::Bottom},
        {kMainFrameBottomRight, "main window, resize corner", {22, 22}, u"", Style::MainFrame, {}, Piece::BottomRight},
        {kSheetHeader, "sheet header tile", {8, 37}, u"", Style::SheetHeader},
    };
}

// All these rows have strip styles, so the sizes are those of one state: the 30 by 24 minimize
// button is written as 30 by 96, and a 36 high toolbar button as 144 high.
std::vector<PictureRow> mainWindowButtons()
{
    // Widths are set by hand for each caption and do not follow from the text, so a longer label
    // needs a new width here. An empty label leaves a button with its glyph alone, as in the 30
    // wide drawing tools button; the add and remove photograph buttons are the reverse, a label
    // with no glyph.
    return {
        {kMinimize, "minimize", {30, 24}, u"", Style::WindowControl, Glyph::Minimize},
        {kMaximize, "maximize / restore", {30, 24}, u"", Style::WindowControl, Glyph::Maximize},
        {kCloseWindow, "close the editor", {30, 24}, u"", Style::WindowClose, Glyph::Close},
        {kPreview, "preview", {84, 24}, u"미리보기", Style::TitleBar, Glyph::Eye},
        {kShare, "share codes", {72, 24}, u"퍼가기", Style::TitleBar, Glyph::Share},
        {kSettings, "screen calibration", {84, 24}, u"환경설정", Style::TitleBar, Glyph::Gear},
        {kLogout, "logout", {84, 24}, u"로그아웃", Style::TitleBar, Glyph::Logout},
        {kNewProduct, "new product", {58, 36}, u"새파일", Style::Toolbar, Glyph::NewFile},
        {kOpenProduct, "open from the service", {84, 36}, u"불러오기", Style::Toolbar, Glyph::Open},
        {kProductDetails, "product details", {81, 36}, u"상세정보", Style::Toolbar, Glyph::Details},
        {kSave, "save and upload", {60, 36}, u"저장", Style::Toolbar, Glyph::Save},
        {kTrueSize, "true-size view", {28, 28}, u"", Style::HeaderTool, Glyph::TrueSize},
        {kFit, "fit view", {28, 28}, u"", Style::HeaderTool, Glyph::Fit},
        {kMeasure, "measurement sheet", {94, 36}, u"실측측정", Style::Toolbar, Glyph::Ruler},
        {kCrop, "crop", {75, 36}, u"자르기", Style::Toolbar, Glyph::Crop},
        {kColour, "colour effect", {64, 36}, u"컬러", Style::Toolbar, Glyph::Contrast},
        {kText, "add a comment", {73, 36}, u"텍스트", Style::Toolbar, Glyph::Comment},
        {kPrint, "print sheet", {73, 36}, u"프린트", Style::Toolbar, Glyph::Printer},
        {kDrawingTools, "drawing tools panel", {30, 36}, u"", Style::Toolbar, Glyph::Pen},
        {kAddPhotos, "add photographs", {46, 26}, u"추가", Style::DarkBand},
        {kRemovePhoto, "remove photograph", {46, 26}, u"삭제", Style::DarkBand},
        {kStripBack, "strip back", {24, 50}, u"", Style::DarkBand, Glyph::ChevronLeft},
        {kStripForward, "strip forward", {24, 50}, u"", Style::DarkBand, Glyph::ChevronRight},
        {kImageOrder, "image order sheet", {124, 26}, u"이미지 순서 설정", Style::DarkBand, Glyph::Order},
        {kUndo, "undo the last edit", {23, 26}, u"", Style::DarkBand, Glyph::Undo},
        {kRedo, "redo the edit undone", {23, 26}, u"", Style::DarkBand, Glyph::Redo},
    };
}

// A track comes as a left cap, a middle and a right cap. Within a slider these share the thumb's
// height, 15 for zoom and 16 for the other, so the parts line up. The filled track repeats the
// plain one's sizes piece by piece, 6, 8 and 6 wide; keep the two sets equal if either changes.
std::vector<PictureRow> sliders()
{
    // None of these styles is a strip, so the files have exactly the sizes given. Thumbs leave
    // Piece at None because their style already names the whole picture.
    return {
        {kZoomThumb, "zoom slider thumb", {13, 15}, u"", Style::ZoomThumb},
        {kZoomTrackLeft, "zoom track, left cap", {5, 15}, u"", Style::ZoomTrack, {}, Piece::TrackLeft},
        {kZoomTrackMiddle, "zoom track, middle", {8, 15}, u"", Style::ZoomTrack, {}, Piece::TrackMiddle},
        {kZoomTrackRight, "zoom track, right cap", {5, 15}, u"", Style::ZoomTrack, {}, Piece::TrackRight},
        {kSliderThumb, "slider thumb", {16, 16}, u"", Style::SliderThumb},
        {kTrackLeft, "track, left cap", {6, 16}, u"", Style::SliderTrack, {}, Piece::TrackLeft},
        {kTrackMiddle, "track, middle", {8, 16}, u"", Style::SliderTrack, {}, Piece::TrackMiddle},
        {kTrackRight, "track, right cap", {6, 16}, u"", Style::SliderTrack, {}, Piece::TrackRight},
        {kFilledTrackLeft, "filled track, left cap", {6, 16}, u"", Style::FilledSliderTrack, {}, Piece::TrackLeft},
        {kFilledTrackMiddle, "filled track, middle", {8, 16}, u"", Style::FilledSliderTrack, {}, Piece::TrackMiddle},
        {kFilledTrackRight, "filled track, right cap", {6, 16}, u"", Style::FilledSliderTrack, {}, Piece::TrackRight},
    };
}

// Button strips and single dialog backgrounds are mixed here, so a size means one state in some
// rows and the whole file in others: OK at 56 by 26 gives a file 104 high, while the login dialog
// stays 320 by 196.
std::vector<PictureRow> popups()
{
    // Swatch rows reach the colour field by passing {} for both glyph and piece. The value is
    // written as red, green and blue with a zero alpha byte: 0xC01A1A is red 192, green 26, blue
    // 26. Line width rows must also pass a colour, the unused 0, so that the last number lands in
    // amount.
    return {
        {kOk, "OK", {56, 26}, u"확인", Style::Primary},
        {kCancel, "cancel", {56, 26}, u"취소", Style::Secondary},
        {kLoginBackground, "login dialog", {320, 196}, u"로그인", Style::LoginBackground},
        {kEffectBackground, "effect dialog", {270, 166}, u"밝기 / 대비 조정", Style::EffectBackground},
        {kApply, "apply", {64, 26}, u"적용", Style::Primary},
        {kEffectCancel, "cancel the effect", {64, 26}, u"취소", Style::Secondary},
        {kCommentOverlay, "comment editor title", {160, 24}, u"코멘트 입력", Style::CommentOverlay},
        {kDelete, "delete the comment", {64, 26}, u"삭제", Style::Danger, Glyph::Trash},
        {kPropertyBackground, "property panel", {271, 412}, u"속성", Style::PropertyBackground},
        {kTextTab, "text tab", {58, 26}, u"텍스트", Style::Tab, Glyph::TextTool},
        {kLineTab, "line tab", {58, 26}, u"선", Style::Tab, Glyph::LineTool},
        {kColourWhite, "colour white", {20, 20}, u"", Style::Swatch, {}, {}, 0xFFFFFF},
        {kColourBlack, "colour black", {20, 20}, u"", Style::Swatch, {}, {}, 0x000000},
        {kColourRed, "colour red", {20, 20}, u"", Style::Swatch, {}, {}, 0xC01A1A},
        {kColourAmber, "colour amber", {20, 20}, u"", Style::Swatch, {}, {}, 0xF1B90D},
        {kColourBlue, "colour blue", {20, 20}, u"", Style::Swatch, {}, {}, 0x415EB1},
        {kColourGreen, "colour green", {20, 20}, u"", Style::Swatch, {}, {}, 0x408D40},
        {kColourPurple, "colour purple", {20, 20}, u"", Style::Swatch, {}, {}, 0x9C389C},
        {kColourGrey, "colour grey", {20, 20}, u"", Style::Swatch, {}, {}, 0x939393},
        {kLineWidth1, "line width 1", {20, 20}, u"", Style::LineWidth, {}, {}, 0, 1},
        {kLineWidth2, "line width 2", {20, 20}, u"", Style::LineWidth, {}, {}, 0, 2},
        {kLineWidth3, "line width 3", {20, 20}, u"", Style::LineWidth, {}, {}, 0, 3},
        {kLineWidth4, "line width 4", {20, 20}, u"", Style::LineWidth, {}, {}, 0, 4},
        {kLineWidth5, "line width 5", {20, 20}, u"", Style::LineWidth, {}, {}, 0, 5},
        {kAlignLeft, "align left", {24, 20}, u"", Style::Format, Glyph::AlignLeft},
        {kAlignCentre, "align centre", {24, 20}, u"", Style::Format, Glyph::AlignCentre},
        {kAlignRight, "align right", {24, 20}, u"", Style::Format, Glyph::AlignRight},
        {kAddToPicture, "add a line or text box", {64, 26}, u"추가", Style::Primary, Glyph::Plus},
    };
}

// The card buttons use the flat styles and so have one state, 45 by 22 for OK. The monitor
// dialog's OK uses Primary and gets four, 64 by 112. Giving a card button a strip style would make
// its file four times as high.
std::vector<PictureRow> canvasAndCalibration()
{
    return {
        {kCommentIcon, "comment icon", {21, 20}, u"", Style::CommentIcon},
        {kMeasuredBadge, "measured badge", {60, 45}, u"LM", Style::MeasuredBadge},
        {kSelectCursor, "select cursor", {32, 32}, u"", Style::SelectCursor},
        {kHandCursor, "hand cursor", {32, 32}, u"", Style::HandCursor},
        {kCardBackToMonitor, "back to monitor size", {127, 22}, u"모니터 크기로 설정하기", Style::FlatSecondary},
        {kCardOk, "card OK", {45, 22}, u"확인", Style::FlatPrimary},
        {kCardCancel, "card cancel", {45, 22}, u"취소", Style::FlatSecondary},
        {kCardInstructions, "card instructions", {384, 189}, u"카드로 화면 크기 맞추기", Style::CardInstructions},
        {kCardPicture, "card picture", {308, 194}, u"카드의 모서리를 화면의 선에 맞추세요", Style::CardPicture},
        {kCardArrow, "outline arrow handle", {15, 15}, u"", Style::CardArrow},
        {kMonitorBackground, "monitor dialog", {390, 314}, u"모니터 크기 설정", Style::MonitorBackground},
        {kMonitorChooseList, "choose from list", {46, 20}, u"선택", Style::Radio},
        {kMonitorTypeDiagonal, "type the diagonal", {70, 20}, u"직접입력", Style::Radio},
        {kMonitorByCard, "set by card", {100, 28}, u"카드로 설정", Style::Secondary, Glyph::Card},
        {kMonitorOk, "monitor OK", {64, 28}, u"확인", Style::Primary},
        {kMonitorCancel, "monitor cancel", {64, 28}, u"취소", Style::Secondary},
    };
}

// The preview arrows are single pictures of 30 by 48, unlike the strip arrows of the main window,
// whose 24 by 50 rows become 24 by 200 files. The header labels, loupe parts, rotate handle and
// line-move cursors are single as well.
std::vector<PictureRow> sheets()
{
    // The order hint's width also sets the room for its sentence: drawOrderHint keeps 98 pixels
    // for the count and margins, which leaves 374 - 98 = 276. A longer sentence has to fit in that
    // or get a wider row.
    return {
        {kSheetOk, "sheet OK", {56, 28}, u"확인", Style::Primary},
        {kSheetCancel, "sheet cancel", {56, 28}, u"취소", Style::Secondary},
        {kMeasureHorizontal, "horizontal measuring", {100, 30}, u"가로측정", Style::HeaderTool,
            Glyph::MeasureHorizontal},
        {kMeasureVertical, "vertical measuring", {100, 30}, u"세로측정", Style::HeaderTool, Glyph::MeasureVertical},
        {kRotate, "rotate mode", {84, 28}, u"회전하기", Style::HeaderTool, Glyph::Rotate},
        {kMeasureDetails, "entered information", {84, 28}, u"입력정보", Style::HeaderTool, Glyph::Details},
        {kEnterLength, "enter the length", {84, 28}, u"치수입력", Style::HeaderTool, Glyph::Ruler},
        {kRotateHandle, "rotate handle", {56, 56}, u"", Style::RotateHandle},
        {kLoupeGlass, "loupe glass", {200, 200}, u"", Style::LoupeGlass},
        {kLoupeMask, "loupe mask", {200, 200}, u"", Style::LoupeMask},
        {kLineMoveLeftRight, "line-move cursor, left-right", {32, 32}, u"", Style::LineMoveLeftRight},
        {kLineMoveUpDown, "line-move cursor, up-down", {32, 32}, u"", Style::LineMoveUpDown},
        {kOrderHint, "image order hint", {374, 35}, u"썸네일을 드래그 해서 이미지의 순서를 바꿀 수 있습니다.",
            Style::OrderHint},
        {kResetOrder, "restore the order", {76, 28}, u"원래대로", Style::Secondary, Glyph::Reset},
        {kPreviewLeft, "preview, previous", {30, 48}, u"", Style::PreviewArrowLeft},
        {kPreviewRight, "preview, next", {30, 48}, u"", Style::PreviewArrowRight},
        {kPrinterLabel, "printer label", {60, 31}, u"프린터", Style::HeaderLabel},
        {kCopiesLabel, "copies label", {46, 31}, u"인쇄매수", Style::HeaderLabel},
        {kRangeLabel, "range label", {48, 31}, u"인쇄범위", Style::HeaderLabel},
        {kOrientationLabel, "orientation label", {45, 31}, u"인쇄방향", Style::HeaderLabel},
        {kMethodLabel, "method label", {42, 31}, u"인쇄방식", Style::HeaderLabel},
        {kPrinterProperties, "printer properties", {80, 28}, u"프린터속성", Style::Secondary},
        {kPrintPage, "print", {44, 28}, u"인쇄", Style::Primary},
        {kPrintClose, "close the print sheet", {44, 28}, u"닫기", Style::Secondary},
    };
}

// Captions recur with other sizes and styles, such as the add button here at 56 by 24 and the one
// in the popups at 64 by 26, so rows are told apart by id and not by label.
std::vector<PictureRow> publishing()
{
    // The titled backgrounds have no label, while the share dialog passes its title. That dialog's
    // contents stand at fixed coordinates in drawShare, with the last line at y 492, so its 528 by
    // 552 cannot be changed here alone: a new width would only stretch what is derived from it.
    return {
        {kDetailsBackground, "product details dialog", {510, 512}, u"", Style::TitledBackground},
        {kAddCategory, "add a category", {56, 24}, u"추가", Style::Secondary, Glyph::Plus},
        {kRemoveCategory, "remove a category", {56, 24}, u"삭제", Style::Danger, Glyph::Trash},
        {kEditHtml, "edit as HTML", {112, 26}, u"HTML 입력하기", Style::Secondary, Glyph::Code},
        {kHtmlBackground, "HTML editor", {630, 515}, u"", Style::TitledBackground},
        {kBold, "bold", {26, 24}, u"", Style::Format, Glyph::Bold},
        {kItalic, "italic", {26, 24}, u"", Style::Format, Glyph::Italic},
        {kUnderline, "underline", {26, 24}, u"", Style::Format, Glyph::Underline},
        {kHtmlAlignLeft, "HTML align left", {26, 24}, u"", Style::Format, Glyph::AlignLeft},
        {kHtmlAlignCentre, "HTML align centre", {26, 24}, u"", Style::Format, Glyph::AlignCentre},
        {kHtmlAlignRight, "HTML align right", {26, 24}, u"", Style::Format, Glyph::AlignRight},
        {kOpenBackground, "open from the service", {719, 479}, u"", Style::TitledBackground},
        {kSearch, "search", {60, 24}, u"검색", Style::Primary, Glyph::Search},
        {kFirstPage, "first pages", {24, 22}, u"", Style::PageNav, Glyph::ChevronFirst},
        {kPreviousPage, "previous page", {24, 22}, u"", Style::PageNav, Glyph::ChevronLeft},
        {kNextPage, "next page", {24, 22}, u"", Style::PageNav, Glyph::ChevronRight},
        {kLastPage, "last pages", {24, 22}, u"", Style::PageNav, Glyph::ChevronLast},
        {kSaveBackground, "save options", {420, 231}, u"", Style::TitledBackground},
        {kShareBackground, "share codes", {528, 552}, u"퍼가기", Style::ShareBackground},
        {kCopy, "copy a snippet", {56, 26}, u"복사", Style::Secondary, Glyph::Copy},
        {kShareClose, "close the share dialog", {64, 28}, u"닫기", Style::Secondary},
    };
}

std::vector<PictureRow> buildTable()
{
    std::vector<PictureRow> table;
    // The list holds function pointers, and auto works because the builders all have the same
    // signature. A new group must be added here too; otherwise its rows never reach the table and
    // tableMatchesCatalogue reports their ids with 0 rows. The order of groups is the order in
    // which pictures are drawn and written.
    for (auto group : {frames, mainWindowButtons, sliders, popups, canvasAndCalibration, sheets, publishing}) {
        // The result is kept in a variable because begin and end must come from the same vector;
        // two calls of group() would give two different ones.
        const std::vector<PictureRow> rows = group();
        table.insert(table.end(), rows.begin(), rows.end());
    }
    return table;
}

} // namespace

// The reference stays valid until the program's statics are destroyed, so callers can loop over
// the table without copying it. The table is const, so no caller can alter a row for the others.
const std::vector<PictureRow> &pictureTable()
{
    // A local static is initialised once, on the first call, and later calls return the same
    // vector.
    static const std::vector<PictureRow> table = buildTable();
    return table;
}

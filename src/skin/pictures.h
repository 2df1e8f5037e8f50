#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <array>
#include <optional>

// The program's pictures by resource number. Bitmaps, PNG pictures and cursors are numbered
// separately (bitmap 243 and PNG 243 are different pictures); all are stored as PNG files with alpha.
enum class PictureKind
{
    Bitmap,
    Png,
    Cursor,
};

struct PictureId
{
    PictureKind kind;
    int number;

    friend constexpr bool operator==(PictureId, PictureId) = default;
};

namespace Pictures {

constexpr PictureId bitmap(int number)
{
    return {PictureKind::Bitmap, number};
}
constexpr PictureId png(int number)
{
    return {PictureKind::Png, number};
}
constexpr PictureId cursor(int number)
{
    return {PictureKind::Cursor, number};
}

// Frame pieces of the floating popups.
inline constexpr PictureId kPopupFrameTopLeft = bitmap(230);
inline constexpr PictureId kPopupFrameTop = bitmap(234);
inline constexpr PictureId kPopupFrameTopRight = bitmap(233);
inline constexpr PictureId kPopupFrameLeft = bitmap(229);
inline constexpr PictureId kPopupFrameRight = bitmap(232);
inline constexpr PictureId kPopupFrameBottomLeft = bitmap(228);
inline constexpr PictureId kPopupFrameBottom = bitmap(227);
inline constexpr PictureId kPopupFrameBottomRight = bitmap(231);
inline constexpr PictureId kPopupClose = bitmap(157);

// The main window: frame pieces and buttons.
inline constexpr PictureId kMainFrameTopLeft = bitmap(132);
inline constexpr PictureId kMainFrameTop = bitmap(136);
inline constexpr PictureId kMainFrameTopRight = bitmap(135);
inline constexpr PictureId kMainFrameLeft = bitmap(131);
inline constexpr PictureId kMainFrameRight = bitmap(134);
inline constexpr PictureId kMainFrameBottomLeft = bitmap(130);
inline constexpr PictureId kMainFrameBottom = bitmap(129);
inline constexpr PictureId kMainFrameBottomRight = bitmap(133);
inline constexpr PictureId kMinimize = bitmap(139);
inline constexpr PictureId kMaximize = bitmap(138);
inline constexpr PictureId kCloseWindow = bitmap(137);
inline constexpr PictureId kPreview = bitmap(254);
inline constexpr PictureId kShare = bitmap(256);
inline constexpr PictureId kSettings = bitmap(255);
inline constexpr PictureId kLogout = bitmap(310);
inline constexpr PictureId kNewProduct = bitmap(151);
inline constexpr PictureId kOpenProduct = bitmap(150);
inline constexpr PictureId kProductDetails = bitmap(142);
inline constexpr PictureId kSave = bitmap(146);
inline constexpr PictureId kTrueSize = bitmap(152);
inline constexpr PictureId kFit = bitmap(258);
inline constexpr PictureId kMeasure = bitmap(159);
inline constexpr PictureId kCrop = bitmap(143);
inline constexpr PictureId kColour = bitmap(154);
inline constexpr PictureId kText = bitmap(242);
inline constexpr PictureId kPrint = bitmap(257);
// Shows and hides the property panel, the way to draw lines and text boxes.
inline constexpr PictureId kDrawingTools = bitmap(330);
inline constexpr PictureId kAddPhotos = bitmap(161);
inline constexpr PictureId kRemovePhoto = bitmap(162);
inline constexpr PictureId kStripBack = bitmap(155);
inline constexpr PictureId kStripForward = bitmap(156);
inline constexpr PictureId kImageOrder = bitmap(163);
// Take the last edit of the photograph back, and do it again.
inline constexpr PictureId kUndo = bitmap(332);
inline constexpr PictureId kRedo = bitmap(333);

// Sliders: the zoom slider, and the brightness and contrast sliders with their filled track.
inline constexpr PictureId kZoomThumb = bitmap(261);
inline constexpr PictureId kZoomTrackLeft = bitmap(262);
inline constexpr PictureId kZoomTrackMiddle = bitmap(263);
inline constexpr PictureId kZoomTrackRight = bitmap(264);
inline constexpr PictureId kSliderThumb = bitmap(202);
inline constexpr PictureId kTrackLeft = bitmap(198);
inline constexpr PictureId kTrackMiddle = bitmap(196);
inline constexpr PictureId kTrackRight = bitmap(200);
inline constexpr PictureId kFilledTrackLeft = bitmap(199);
inline constexpr PictureId kFilledTrackMiddle = bitmap(197);
inline constexpr PictureId kFilledTrackRight = bitmap(201);

// Buttons shared by many dialogs.
inline constexpr PictureId kOk = bitmap(226);
inline constexpr PictureId kCancel = bitmap(225);

// Login, effect dialog, comment editor, property panel.
inline constexpr PictureId kLoginBackground = bitmap(235);
inline constexpr PictureId kEffectBackground = bitmap(243);
inline constexpr PictureId kApply = bitmap(245);
inline constexpr PictureId kEffectCancel = bitmap(246);
inline constexpr PictureId kCommentOverlay = bitmap(265);
inline constexpr PictureId kDelete = bitmap(270);
inline constexpr PictureId kPropertyBackground = bitmap(172);
inline constexpr PictureId kTextTab = bitmap(193);
inline constexpr PictureId kLineTab = bitmap(192);
inline constexpr PictureId kColourWhite = bitmap(206);
inline constexpr PictureId kColourBlack = bitmap(207);
inline constexpr PictureId kColourRed = bitmap(208);
inline constexpr PictureId kColourAmber = bitmap(209);
inline constexpr PictureId kColourBlue = bitmap(210);
inline constexpr PictureId kColourGreen = bitmap(211);
inline constexpr PictureId kColourPurple = bitmap(212);
inline constexpr PictureId kColourGrey = bitmap(213);
inline constexpr PictureId kLineWidth1 = bitmap(214);
inline constexpr PictureId kLineWidth2 = bitmap(215);
inline constexpr PictureId kLineWidth3 = bitmap(216);
inline constexpr PictureId kLineWidth4 = bitmap(217);
inline constexpr PictureId kLineWidth5 = bitmap(218);
inline constexpr PictureId kAlignLeft = bitmap(219);
inline constexpr PictureId kAlignCentre = bitmap(220);
inline constexpr PictureId kAlignRight = bitmap(221);
// Add on the property panel's pages: arms the line tool or adds a text box.
inline constexpr PictureId kAddToPicture = bitmap(331);

// The canvas and the thumbnails.
inline constexpr PictureId kCommentIcon = png(250);
inline constexpr PictureId kMeasuredBadge = png(243);
inline constexpr PictureId kSelectCursor = cursor(251);
inline constexpr PictureId kHandCursor = cursor(249);

// Calibration: the card sheet and the monitor dialog.
inline constexpr PictureId kCardBackToMonitor = png(300);
inline constexpr PictureId kCardOk = png(299);
inline constexpr PictureId kCardCancel = png(298);
inline constexpr PictureId kCardInstructions = bitmap(282);
inline constexpr PictureId kCardPicture = bitmap(224);
inline constexpr PictureId kCardArrow = png(293);
inline constexpr PictureId kMonitorBackground = bitmap(272);
inline constexpr PictureId kMonitorChooseList = bitmap(277);
inline constexpr PictureId kMonitorTypeDiagonal = bitmap(278);
inline constexpr PictureId kMonitorByCard = bitmap(274);
inline constexpr PictureId kMonitorOk = bitmap(279);
inline constexpr PictureId kMonitorCancel = bitmap(273);

// Sheets: the shared header and buttons; measuring.
inline constexpr PictureId kSheetHeader = bitmap(160);
inline constexpr PictureId kSheetOk = bitmap(190);
inline constexpr PictureId kSheetCancel = bitmap(189);
inline constexpr PictureId kMeasureHorizontal = bitmap(203);
inline constexpr PictureId kMeasureVertical = bitmap(205);
inline constexpr PictureId kRotate = bitmap(204);
inline constexpr PictureId kMeasureDetails = bitmap(239);
inline constexpr PictureId kEnterLength = bitmap(240);
inline constexpr PictureId kRotateHandle = png(194);
inline constexpr PictureId kLoupeGlass = png(316);
inline constexpr PictureId kLoupeMask = png(325);
inline constexpr PictureId kLineMoveLeftRight = cursor(165);
inline constexpr PictureId kLineMoveUpDown = cursor(164);

// Product details, HTML editor, opening from the service, save options, share codes.
inline constexpr PictureId kDetailsBackground = bitmap(271);
inline constexpr PictureId kAddCategory = bitmap(237);
inline constexpr PictureId kRemoveCategory = bitmap(238);
inline constexpr PictureId kEditHtml = bitmap(311);
inline constexpr PictureId kHtmlBackground = bitmap(323);
inline constexpr PictureId kBold = bitmap(317);
inline constexpr PictureId kItalic = bitmap(318);
inline constexpr PictureId kUnderline = bitmap(322);
inline constexpr PictureId kHtmlAlignLeft = bitmap(320);
inline constexpr PictureId kHtmlAlignCentre = bitmap(319);
inline constexpr PictureId kHtmlAlignRight = bitmap(321);
inline constexpr PictureId kOpenBackground = bitmap(312);
inline constexpr PictureId kSearch = bitmap(309);
inline constexpr PictureId kFirstPage = bitmap(308);
inline constexpr PictureId kPreviousPage = bitmap(307);
inline constexpr PictureId kNextPage = bitmap(305);
inline constexpr PictureId kLastPage = bitmap(306);
inline constexpr PictureId kSaveBackground = bitmap(324);
inline constexpr PictureId kShareBackground = bitmap(260);
inline constexpr PictureId kCopy = bitmap(268);
inline constexpr PictureId kShareClose = bitmap(269);

// Image order and printing.
inline constexpr PictureId kOrderHint = bitmap(244);
inline constexpr PictureId kResetOrder = bitmap(301);
inline constexpr PictureId kPreviewLeft = png(303);
inline constexpr PictureId kPreviewRight = png(302);
inline constexpr PictureId kPrinterLabel = bitmap(289);
inline constexpr PictureId kCopiesLabel = bitmap(288);
inline constexpr PictureId kRangeLabel = bitmap(290);
inline constexpr PictureId kOrientationLabel = bitmap(287);
inline constexpr PictureId kMethodLabel = bitmap(291);
inline constexpr PictureId kPrinterProperties = bitmap(286);
inline constexpr PictureId kPrintPage = bitmap(285);
inline constexpr PictureId kPrintClose = bitmap(284);

// Every picture above; the artwork generator draws exactly these.
inline constexpr std::array kAll = {
    kPopupFrameTopLeft,
    kPopupFrameTop,
    kPopupFrameTopRight,
    kPopupFrameLeft,
    kPopupFrameRight,
    kPopupFrameBottomLeft,
    kPopupFrameBottom,
    kPopupFrameBottomRight,
    kPopupClose,
    kMainFrameTopLeft,
    kMainFrameTop,
    kMainFrameTopRight,
    kMainFrameLeft,
    kMainFrameRight,
    kMainFrameBottomLeft,
    kMainFrameBottom,
    kMainFrameBottomRight,
    kMinimize,
    kMaximize,
    kCloseWindow,
    kPreview,
    kShare,
    kSettings,
    kLogout,
    kNewProduct,
    kOpenProduct,
    kProductDetails,
    kSave,
    kTrueSize,
    kFit,
    kMeasure,
    kCrop,
    kColour,
    kText,
    kPrint,
    kDrawingTools,
    kAddPhotos,
    kRemovePhoto,
    kStripBack,
    kStripForward,
    kImageOrder,
    kUndo,
    kRedo,
    kZoomThumb,
    kZoomTrackLeft,
    kZoomTrackMiddle,
    kZoomTrackRight,
    kSliderThumb,
    kTrackLeft,
    kTrackMiddle,
    kTrackRight,
    kFilledTrackLeft,
    kFilledTrackMiddle,
    kFilledTrackRight,
    kOk,
    kCancel,
    kLoginBackground,
    kEffectBackground,
    kApply,
    kEffectCancel,
    kCommentOverlay,
    kDelete,
    kPropertyBackground,
    kTextTab,
    kLineTab,
    kColourWhite,
    kColourBlack,
    kColourRed,
    kColourAmber,
    kColourBlue,
    kColourGreen,
    kColourPurple,
    kColourGrey,
    kLineWidth1,
    kLineWidth2,
    kLineWidth3,
    kLineWidth4,
    kLineWidth5,
    kAlignLeft,
    kAlignCentre,
    kAlignRight,
    kAddToPicture,
    kCommentIcon,
    kMeasuredBadge,
    kSelectCursor,
    kHandCursor,
    kCardBackToMonitor,
    kCardOk,
    kCardCancel,
    kCardInstructions,
    kCardPicture,
    kCardArrow,
    kMonitorBackground,
    kMonitorChooseList,
    kMonitorTypeDiagonal,
    kMonitorByCard,
    kMonitorOk,
    kMonitorCancel,
    kSheetHeader,
    kSheetOk,
    kSheetCancel,
    kMeasureHorizontal,
    kMeasureVertical,
    kRotate,
    kMeasureDetails,
    kEnterLength,
    kRotateHandle,
    kLoupeGlass,
    kLoupeMask,
    kLineMoveLeftRight,
    kLineMoveUpDown,
    kDetailsBackground,
    kAddCategory,
    kRemoveCategory,
    kEditHtml,
    kHtmlBackground,
    kBold,
    kItalic,
    kUnderline,
    kHtmlAlignLeft,
    kHtmlAlignCentre,
    kHtmlAlignRight,
    kOpenBackground,
    kSearch,
    kFirstPage,
    kPreviousPage,
    kNextPage,
    kLastPage,
    kSaveBackground,
    kShareBackground,
    kCopy,
    kShareClose,
    kOrderHint,
    kResetOrder,
    kPreviewLeft,
    kPreviewRight,
    kPrinterLabel,
    kCopiesLabel,
    kRangeLabel,
    kOrientationLabel,
    kMethodLabel,
    kPrinterProperties,
    kPrintPage,
    kPrintClose,
};

// Where a picture lives: ":/skin/bitmap/157.png", ":/skin/png/243.png", ":/skin/cursor/165.png". The same
// path relative to the resources folder names the file in the source tree.
QString path(PictureId id);
QString relativePath(PictureId id);

// The program's icon: the main window's, and the mark in the title strip of its dialogs.
inline const QString kProgramIcon = QStringLiteral(":/icons/lumetra.png");

// Text keys of a cursor picture that hold its hot spot.
inline constexpr char kHotSpotX[] = "HotSpotX";
inline constexpr char kHotSpotY[] = "HotSpotY";

std::optional<QImage> load(PictureId id);
// The picture for painting; a null pixmap when it cannot be loaded.
QPixmap loadPixmap(PictureId id);
// A cursor picture with the hot spot stored in the picture; nullopt when it cannot be loaded.
std::optional<QCursor> loadCursor(PictureId id);

} // namespace Pictures

#include "mainbuttons.h"

#include <algorithm>

namespace MainButtons {

using namespace Pictures;

const std::array<MainButton, kCount> kTable = {{
    {IdMinimize, u"_", kMinimize, std::nullopt, false},
    {IdMaximize, u"ㅁ", kMaximize, std::nullopt, false},
    {IdClose, u"X", kCloseWindow, std::nullopt, false},
    {IdNewProduct, u"새파일", kNewProduct, QPoint(11, 39), true},
    {IdOpenProduct, u"불러오기", kOpenProduct, QPoint(72, 39), true},
    {IdDetails, u"상세정보", kProductDetails, QPoint(159, 39), true},
    {IdSave, u"저장", kSave, QPoint(243, 39), true},
    {IdTrueSize, u"R", kTrueSize, QPoint(451, 41), true},
    {IdFit, u"F", kFit, QPoint(481, 41), true},
    {IdMeasure, u"실측측정", kMeasure, QPoint(518, 41), true},
    {IdCrop, u"자르기", kCrop, QPoint(615, 39), true},
    {IdColour, u"컬러", kColour, QPoint(693, 39), true},
    {IdText, u"텍스트", kText, QPoint(760, 39), true},
    {IdPrint, u"프린트", kPrint, QPoint(836, 39), true},
    // Shows the property panel, the only way to lines and text boxes; it fits beside Print even
    // in the narrowest window.
    {IdDrawingTools, u"그리기 도구", kDrawingTools, QPoint(912, 39), true},
    {IdAddPhotos, u"추가", kAddPhotos, QPoint(15, 83), true},
    {IdRemovePhoto, u"삭제", kRemovePhoto, QPoint(15, 110), true},
    {IdStripBack, u"<", kStripBack, QPoint(147, 83), true},
    {IdStripForward, u">", kStripForward, QPoint(733, 83), true},
    {IdImageOrder, u"이미지 순서 설정", kImageOrder, QPoint(768, 96), true},
    // Undo and redo, under the drawing tools: the tool row above is full in the narrowest window.
    {IdUndo, u"실행취소", kUndo, QPoint(896, 96), true},
    {IdRedo, u"다시실행", kRedo, QPoint(920, 96), true},
    {IdPreview, u"미리보기", kPreview, std::nullopt, false},
    {IdShare, u"퍼가기", kShare, std::nullopt, false},
    {IdSettings, u"환경설정", kSettings, std::nullopt, false},
    {IdLogout, u"로그아웃", kLogout, std::nullopt, false},
}};

const MainButton *Find(int id)
{
    const auto found = std::find_if(kTable.begin(), kTable.end(), [id](const MainButton &b) { return b.id == id; });
    return found == kTable.end() ? nullptr : &*found;
}

} // namespace MainButtons

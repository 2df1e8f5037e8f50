/*
 * Translates the line record to and from two button groups by index: a button's place in its group
 * is its value's place in the PropChoices tables. A click runs StoreAndApply, which comes back
 * into Exchange(true) before the record is passed on.
 */
#include "proplinesheet.h"

#include "annotationstyles.h"
#include "annotationtarget.h"
#include "imgbuttongroup.h"
#include "propchoices.h"

using namespace PropChoices;

namespace {

constexpr int kColourRow = 17;
constexpr int kWidthRow = 52;

} // namespace

CPropLineSheet::CPropLineSheet(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent)
    : CPropSheetDlg(target, styles, parent)
    , m_colours(new CImgButtonGroup(this))
    , m_widths(new CImgButtonGroup(this))
{
    AddLabel(QStringLiteral("Color"), kColourRow);
    AddLabel(QStringLiteral("Width"), kWidthRow);
    for (size_t i = 0; i < kColours.size(); ++i)
        m_colours->Add(this, kColourIds[i], kColourPictures[i], {kSwatchX[i], kColourRow});
    for (size_t i = 0; i < kLineWidths.size(); ++i)
        m_widths->Add(this, kWidthIds[i], kLineWidthPictures[i], {kSwatchX[i], kWidthRow});
    connect(m_colours, &CImgButtonGroup::Clicked, this, &CPropLineSheet::StoreAndApply);
    connect(m_widths, &CImgButtonGroup::Clicked, this, &CPropLineSheet::StoreAndApply);
}

void CPropLineSheet::Exchange(bool store)
{
    if (!store) {
        m_colours->Check(qMax(ColourIndex(m_prop.m_color), 0));
        // Unlike the colour, the width has no fallback here: a thickness of 9 checks no button,
        // and the next colour click then stores 1.
        m_widths->Check(LineWidthIndex(m_prop.m_nThickness));
        return;
    }
    const int colour = m_colours->GetChecked();
    m_prop.m_color = kColours[size_t(qMax(colour, 0))];
    const int width = m_widths->GetChecked();
    m_prop.m_nThickness = width < 0 ? kLineWidths.front() : kLineWidths[size_t(width)];
}

void CPropLineSheet::OnAdd()
{
    // Add does nothing without a picture or outside select mode. It passes the shared style, not
    // m_prop.
    if (Target().HasImage() && Target().IsSelectMode())
        Target().ArmLine(Styles().line);
}

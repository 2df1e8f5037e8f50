/*
 * Edits the text box record through two drop-down lists and three button groups. ShowRecord and
 * StoreRecord are the two directions of Exchange; buttons stand for values by their index in a
 * table, the lists by item text or item data. A choice by the user runs StoreAndApply, which
 * stores all the controls, not just the one that changed.
 */
#include "proptextboxsheet.h"

#include "annotationstyles.h"
#include "annotationtarget.h"
#include "imgbuttongroup.h"
#include "propchoices.h"

#include <QComboBox>

using namespace PropChoices;

namespace {

constexpr int kFontRow = 17;
constexpr int kSizeRow = 52;
constexpr int kTextColourRow = 87;
constexpr int kBorderColourRow = 122;
constexpr int kAlignRow = 157;
constexpr int kListX = 58;
constexpr QSize kListSize(120, 22);
constexpr std::array<PictureId, 3> kAlignPictures
    = {Pictures::kAlignLeft, Pictures::kAlignCentre, Pictures::kAlignRight};
constexpr std::array<int, 3> kAlignX = {58, 83, 108};
constexpr std::array<int, 3> kAlignments
    = {CTextBoxPropInfo::AlignLeft, CTextBoxPropInfo::AlignCenter, CTextBoxPropInfo::AlignRight};

// Lists sit on the row's middle, like the 20-pixel buttons of the other rows.
constexpr int kRowHeight = 20;

} // namespace

// The Make helpers can run in the initialiser list because the QWidget base is already built and
// they use no member of this class.
CPropTextBoxSheet::CPropTextBoxSheet(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent)
    : CPropSheetDlg(target, styles, parent)
    , m_fonts(MakeList(kFontListId, kFontRow))
    , m_sizes(MakeList(kSizeListId, kSizeRow))
    , m_textColours(MakeColours(kTextColourIds, kTextColourRow))
    , m_borderColours(MakeColours(kBorderColourIds, kBorderColourRow))
    , m_alignments(new CImgButtonGroup(this))
{
    AddLabel(QStringLiteral("Font"), kFontRow);
    AddLabel(QStringLiteral("Size"), kSizeRow);
    AddLabel(QStringLiteral("Color"), kTextColourRow);
    AddLabel(QStringLiteral("Line"), kBorderColourRow);
    AddLabel(QStringLiteral("Align"), kAlignRow);
    for (QStringView face : kFontFaces)
        m_fonts->addItem(face.toString());
    // The number is also kept as item data, so that showing and storing a size need not parse the
    // text.
    for (int size : kFontSizes)
        m_sizes->addItem(QString::number(size), size);
    for (size_t i = 0; i < kAlignPictures.size(); ++i)
        m_alignments->Add(this, kAlignIds[i], kAlignPictures[i], {kAlignX[i], kAlignRow});
    connect(m_alignments, &CImgButtonGroup::Clicked, this, &CPropTextBoxSheet::StoreAndApply);
    // Only the user's choices restyle: a list changed by showing a record stays quiet.
    connect(m_fonts, &QComboBox::activated, this, &CPropTextBoxSheet::StoreAndApply);
    connect(m_sizes, &QComboBox::activated, this, &CPropTextBoxSheet::StoreAndApply);
}

QComboBox *CPropTextBoxSheet::MakeList(int id, int y)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QString::number(id));
    list->setEditable(false);
    // The list is 2 pixels taller than a row, so it starts 1 higher: for row 17, (22 - 20) / 2 = 1
    // gives y 16.
    list->setGeometry(QRect(QPoint(kListX, y - (kListSize.height() - kRowHeight) / 2), kListSize));
    return list;
}

CImgButtonGroup *CPropTextBoxSheet::MakeColours(const int (&ids)[8], int y)
{
    auto *group = new CImgButtonGroup(this);
    // The ids parameter accepts only arrays of 8, while the loop runs to the size of kColours, so
    // that table must not grow past 8 without more ids.
    for (size_t i = 0; i < kColours.size(); ++i)
        group->Add(this, ids[i], kColourPictures[i], {kSwatchX[i], y});
    connect(group, &CImgButtonGroup::Clicked, this, &CPropTextBoxSheet::StoreAndApply);
    return group;
}

void CPropTextBoxSheet::Exchange(bool store)
{
    if (store)
        StoreRecord();
    else
        ShowRecord();
}

void CPropTextBoxSheet::ShowRecord()
{
    // The first matching face wins; with no match the list keeps the face it had. A later store
    // writes the item's full text, so a shorter name in the record becomes the whole face name.
    for (int i = 0; i < m_fonts->count(); ++i) {
        if (m_fonts->itemText(i).startsWith(m_prop.m_strFont, Qt::CaseInsensitive)) {
            m_fonts->setCurrentIndex(i);
            break;
        }
    }
    m_sizes->setCurrentIndex(qMax(m_sizes->findData(m_prop.m_nSize), 0));
    // A colour outside the table shows as the first button, and the next store then writes that
    // button's colour into the record.
    m_textColours->Check(qMax(ColourIndex(m_prop.m_clrText), 0));
    m_borderColours->Check(qMax(ColourIndex(m_prop.m_clrLine), 0));
    const auto align = std::find(kAlignments.begin(), kAlignments.end(), m_prop.m_nAlign);
    // The distance from the table's start is the button's index, so AlignCenter gives 1. An
    // alignment outside the table gives -1 and checks none.
    m_alignments->Check(align == kAlignments.end() ? -1 : int(align - kAlignments.begin()));
}

void CPropTextBoxSheet::StoreRecord()
{
    // An index of -1 means the list has no current item; the record then keeps its value.
    if (m_fonts->currentIndex() >= 0)
        m_prop.m_strFont = m_fonts->currentText();
    if (m_sizes->currentIndex() >= 0)
        m_prop.m_nSize = m_sizes->currentData().toInt();
    if (const int text = m_textColours->GetChecked(); text >= 0)
        m_prop.m_clrText = kColours[size_t(text)];
    if (const int border = m_borderColours->GetChecked(); border >= 0)
        m_prop.m_clrLine = kColours[size_t(border)];
    if (const int align = m_alignments->GetChecked(); align >= 0)
        m_prop.m_nAlign = kAlignments[size_t(align)];
}

void CPropTextBoxSheet::OnAdd()
{
    // Unlike the line sheet, this asks only for a picture, not for select mode.
    if (Target().HasImage())
        Target().AddTextBox(Styles().textBox);
}

/*
 * Holds what the style pages share: the white ground, the labels, the Add button and the path of
 * an edit. A derived sheet connects its controls to StoreAndApply, which reads them through
 * Exchange(true) and hands the record from GetProp to the selected object and the shared styles.
 * The styles are updated even when nothing is selected.
 */
#include "propsheetdlg.h"

#include "annotations/drobject.h"
#include "annotationstyles.h"
#include "annotationtarget.h"
#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QLabel>
#include <QPainter>

namespace {

// Labels sit at the sheet's left, on the row of the controls they name.
constexpr int kLabelX = 8;
constexpr QSize kLabelSize(48, 20);
// The Add button sits at the sheet's bottom right.
constexpr QPoint kAddMargin(10, 10);
const QColor kLabelColour(0x40, 0x46, 0x50);
constexpr int kLabelPoints = 9;

} // namespace

CPropSheetDlg::CPropSheetDlg(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent)
    : QWidget(parent)
    , m_target(target)
    , m_styles(styles)
    , m_add(new CObImgButton(this, kAddId))
{
    // Qt does not clear the background under this attribute, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_add->SetImage(Pictures::kAddToPicture, 0, 0);
    m_add->setFocusPolicy(Qt::NoFocus);
    connect(m_add, &CObImgButton::clicked, this, [this] { OnAdd(); });
}

void CPropSheetDlg::StoreAndApply()
{
    Exchange(true);
    ApplyProps(GetProp());
}

void CPropSheetDlg::ApplyProps(const CBasePropInfo &record)
{
    CDrObject *selected = m_target.GetSelected();
    // SetPropInfo is called only for an object of the record's kind: a line record leaves a
    // selected text box as it is.
    if (selected && selected->GetType() == record.GetType()) {
        selected->SetPropInfo(record);
        m_target.SelectedEdited();
    }
    if (record.GetType() == DRT_LINE)
        m_styles.line.CopyFrom(record);
    else if (record.GetType() == DRT_TEXTBOX)
        m_styles.textBox.CopyFrom(record);
}

QLabel *CPropSheetDlg::AddLabel(const QString &text, int y)
{
    auto *label = new QLabel(text, this);
    QFont font(KoreanFonts::kGulim.toString());
    font.setPointSize(kLabelPoints);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kLabelColour);
    label->setPalette(colours);
    label->setGeometry(QRect(QPoint(kLabelX, y), kLabelSize));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void CPropSheetDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CPropSheetDlg::resizeEvent(QResizeEvent *)
{
    // Keeps the button 10 pixels from the right and bottom edges at each resize, replacing the 0,
    // 0 given in the constructor.
    m_add->move(width() - m_add->width() - kAddMargin.x(), height() - m_add->height() - kAddMargin.y());
}

/*
 * Takes a length and its unit, typed or copied from the list of used lengths. SetLength and
 * TakeUsedLength only fill the widgets; accept alone moves their content into the members that
 * GetLength and GetUnit return, so those mean something only after the dialog was accepted. OK and
 * Enter both go through accept, which keeps the dialog open until the input passes its checks.
 */
#include "measuresizedlg.h"

#include "scale/measuresizearray.h"
#include "skin/lmmessage.h"
#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

namespace {

// 173 x 142 dialog units of the dialog font.
constexpr QSize kDialogSize(260, 213);
const QRect kLabelRect(20, 40, 44, 22);
const QRect kEditRect(66, 40, 104, 22);
const QRect kUnitRect(176, 40, 64, 22);
const QRect kUsedRect(20, 72, 220, 92);
constexpr int kButtonsTop = 176;
constexpr int kButtonGap = 6;
// The title: white, from x 25 in the top 24 rows, one line, 9-point 굴림.
const QRect kTitleRect(25, 0, 200, 24);
constexpr int kTitlePoints = 9;
// The program's mark before the title, as the dialogs with a picture of their own show it.
const QRect kMarkRect(5, 4, 16, 16);

QString titleFor(MeasureOrientation orientation)
{
    return orientation == MeasureOrientation::Horizontal ? QStringLiteral("실물 가로크기 입력")
                                                         : QStringLiteral("실물 세로크기 입력");
}

} // namespace

// The array is held by reference, so it must outlive the dialog.
CMeasureSizeDlg::CMeasureSizeDlg(const CMeasureSizeArray &sizes, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_sizes(sizes)
    , m_edit(new QLineEdit(this))
    , m_units(new QComboBox(this))
    , m_used(new QListWidget(this))
    , m_ok(new CObImgButton(this, kOkId))
    , m_cancel(new CObImgButton(this, kCancelId))
    , m_titleText(titleFor(MeasureOrientation::Horizontal))
    , m_mark(QIcon(Pictures::kProgramIcon).pixmap(kMarkRect.size()))
{
    setFixedSize(kDialogSize);
    auto *label = new QLabel(QStringLiteral("길이 :"), this);
    label->setGeometry(kLabelRect);
    m_edit->setGeometry(kEditRect);
    m_units->setGeometry(kUnitRect);
    // The order matters: SetLength and accept convert between list index and LengthUnit by a
    // difference of 1, so millimetres must stay at index 0 and inches at index 1.
    m_units->addItems({TrueSize::UnitText(int(TrueSize::LengthUnit::Millimetres)),
        TrueSize::UnitText(int(TrueSize::LengthUnit::Inches))});
    m_used->setGeometry(kUsedRect);
    for (const CMeasureSize &size : m_sizes)
        m_used->addItem(size.Text());
    // The x of 0 is provisional: the row can be centred only once both pictures are set and the
    // widths are known.
    m_ok->SetImage(Pictures::kOk, 0, kButtonsTop);
    m_cancel->SetImage(Pictures::kCancel, 0, kButtonsTop);
    const int buttonsWidth = m_ok->width() + kButtonGap + m_cancel->width();
    // With two buttons 80 wide the row takes 166, so OK starts at (260 - 166) / 2 = 47 and Cancel
    // at 133. QRect's right() is the last column inside, 126 here, hence the + 1 below.
    m_ok->move((width() - buttonsWidth) / 2, kButtonsTop);
    m_cancel->move(m_ok->geometry().right() + 1 + kButtonGap, kButtonsTop);
    connect(m_ok, &CObImgButton::clicked, this, &CMeasureSizeDlg::accept);
    connect(m_cancel, &CObImgButton::clicked, this, &CMeasureSizeDlg::reject);
    // Only a line the seller picks fills the edit: the list makes its first line current as soon
    // as the focus passes through it, which must not replace a length just typed.
    connect(m_used, &QListWidget::itemClicked, this, &CMeasureSizeDlg::TakeUsedLength);
    connect(m_used, &QListWidget::itemActivated, this, &CMeasureSizeDlg::TakeUsedLength);
    SetLength(0, TrueSize::LengthUnit::Millimetres);
    m_edit->setFocus();
}

void CMeasureSizeDlg::SetLength(double length, TrueSize::LengthUnit unit)
{
    m_edit->setText(TrueSize::LengthText(length));
    m_units->setCurrentIndex(int(unit) - 1);
}

void CMeasureSizeDlg::SetOrientation(MeasureOrientation orientation)
{
    m_titleText = titleFor(orientation);
    // The title is painted in DrawBackground rather than held by a widget, so a new text shows
    // only after a repaint.
    update();
}

void CMeasureSizeDlg::TakeUsedLength(QListWidgetItem *item)
{
    const int row = m_used->row(item);
    // A click can also deselect a line, which must not fill the edit. The row serves as index into
    // m_sizes, since the constructor added the lines in array order, and is checked against the
    // array's present size.
    if (!item->isSelected() || row < 0 || row >= m_sizes.GetSize())
        return;
    const CMeasureSize &size = m_sizes.GetAt(row);
    m_edit->setText(TrueSize::LengthText(size.length));
    // A stored unit other than millimetres is shown as inches.
    m_units->setCurrentIndex(size.unit == int(TrueSize::LengthUnit::Millimetres) ? 0 : 1);
}

void CMeasureSizeDlg::accept()
{
    const std::optional<double> length = TrueSize::ParseLength(m_edit->text());
    if (!length) {
        LmMessage(this, kNotANumber);
        // After the message the whole text is selected, so typing replaces it.
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // Zero, a negative number or no selected unit (index -1) leaves the dialog open without a
    // message, and the members keep their values.
    if (*length <= 0 || m_units->currentIndex() < 0)
        return;
    m_length = *length;
    m_unit = TrueSize::LengthUnit(m_units->currentIndex() + 1);
    CLmPopupDialog::accept();
}

void CMeasureSizeDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter is taken before the base class sees it, so it meets the same checks as the OK button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    CLmPopupDialog::keyPressEvent(event);
}

void CMeasureSizeDlg::DrawBackground(QPainter &painter)
{
    // The base background goes first; the mark and the title are drawn over it.
    CLmPopupDialog::DrawBackground(painter);
    painter.drawPixmap(kMarkRect, m_mark);
    painter.setFont(KoreanFonts::paintFont(KoreanFonts::kGulim, kTitlePoints));
    painter.setPen(Qt::white);
    painter.drawText(kTitleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_titleText);
}

/*
 * Takes a monitor diagonal from a list or an edit and converts it, with the monitor's pixel size,
 * into a screen scale. The input mode decides which of the two counts: the choice buttons and the
 * event filter set it as the focus moves, and OnOk reads only the input it names. The diagonal and
 * scale are stored just before the dialog ends with kConfirmed, so after any other result they
 * must not be used.
 */
#include "monitorsetupdlg.h"

#include "scale/monitordiagonal.h"
#include "scale/screenscale.h"
#include "skin/obimgbutton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QRect kListRect(69, 96, 108, 20);
const QRect kEditRect(287, 96, 44, 21);
const QRect kHintRect(20, 119, 350, 13);
constexpr int kHintPoints = 8;
const QColor kHintColour(96, 104, 118);

} // namespace

CMonitorSetupDlg::CMonitorSetupDlg(int stored, const TrueSize::MonitorDescription &monitor, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_monitorPixels(monitor.devicePixels)
    , m_list(new QComboBox(this))
    , m_edit(new QLineEdit(this))
    , m_hint(new QLabel(this))
{
    SetBackground(Pictures::kMonitorBackground);
    SizeToBackground();
    // Moving the focus already switches the mode through eventFilter, but a field that has the
    // focus gets no new FocusIn, so the mode is set here as well.
    connect(AddButton(kChooseListId, Pictures::kMonitorChooseList, {20, 98}), &CObImgButton::clicked, this, [this] {
        m_list->setFocus();
        SetInputMode(InputMode::List);
    });
    connect(
        AddButton(kTypeDiagonalId, Pictures::kMonitorTypeDiagonal, {214, 98}), &CObImgButton::clicked, this, [this] {
            m_edit->setFocus();
            SetInputMode(InputMode::Typed);
        });
    connect(AddButton(kByCardId, Pictures::kMonitorByCard, {15, 270}), &CObImgButton::clicked, this,
        [this] { done(kByCard); });
    connect(AddButton(kOkId, Pictures::kMonitorOk, {240, 270}), &CObImgButton::clicked, this, &CMonitorSetupDlg::OnOk);
    // The overridden reject ends with kCancelled, 2, not the 0 usual for a rejected Qt dialog, so
    // callers must compare with the Result values.
    connect(AddButton(kCancelId, Pictures::kMonitorCancel, {309, 270}), &CObImgButton::clicked, this,
        &CMonitorSetupDlg::reject);

    m_list->setGeometry(kListRect);
    // Each line carries its inches as item data; the preselection and OnOk use that number and
    // never parse the text.
    for (int inches = TrueSize::kSmallestListedDiagonal; inches <= TrueSize::kLargestListedDiagonal; ++inches)
        m_list->addItem(TrueSize::DiagonalText(inches), inches);
    m_edit->setGeometry(kEditRect);
    m_list->installEventFilter(this);
    m_edit->installEventFilter(this);

    const TrueSize::DiagonalChoice choice = TrueSize::PreselectDiagonal(stored);
    m_list->setCurrentIndex(m_list->findData(choice.listed));
    m_edit->setText(choice.typedText);
    // The two choice buttons must have been added by now, as SetInputMode looks them up by id.
    SetInputMode(choice.typed ? InputMode::Typed : InputMode::List);
    (choice.typed ? static_cast<QWidget *>(m_edit) : m_list)->setFocus();
    ShowReportedSize(monitor.physicalMm);
}

CObImgButton *CMonitorSetupDlg::AddButton(ControlId id, PictureId picture, QPoint at)
{
    auto *button = new CObImgButton(this, id);
    button->SetImage(picture, at.x(), at.y());
    // Without focus of their own, the buttons leave it in the list or edit when clicked, so
    // pressing OK does not disturb the input mode.
    button->setFocusPolicy(Qt::NoFocus);
    m_buttons.append(button);
    return button;
}

CObImgButton *CMonitorSetupDlg::GetButton(ControlId id) const
{
    return CObImgButton::Find(m_buttons, id);
}

// Keeps the mode and the two check marks in step: exactly one of the buttons is checked after each
// call.
void CMonitorSetupDlg::SetInputMode(InputMode mode)
{
    m_mode = mode;
    GetButton(kChooseListId)->SetCheck(mode == InputMode::List);
    GetButton(kTypeDiagonalId)->SetCheck(mode == InputMode::Typed);
}

void CMonitorSetupDlg::ShowReportedSize(QSizeF physicalMm)
{
    // A hint only: what the system says of the screen is often rounded or made up, so the seller's
    // own choice still decides.
    const std::optional<double> reported = TrueSize::ReportedDiagonal(physicalMm);
    // Without a reported size the label is hidden and its text is left alone.
    m_hint->setVisible(reported.has_value());
    if (!reported)
        return;
    QFont font = m_hint->font();
    font.setPointSize(kHintPoints);
    m_hint->setFont(font);
    QPalette colours = m_hint->palette();
    colours.setColor(QPalette::WindowText, kHintColour);
    m_hint->setPalette(colours);
    m_hint->setGeometry(kHintRect);
    // One decimal is shown: 23.84 appears as 23.8.
    m_hint->setText(QStringLiteral("이 화면이 알려 주는 크기: 약 %1 inch").arg(*reported, 0, 'f', 1));
}

bool CMonitorSetupDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The constructor installs this filter on the list and the edit, so whatever is not the edit
    // counts as the list. The event is passed on, not consumed, so the widget still handles its
    // focus.
    if (event->type() == QEvent::FocusIn)
        SetInputMode(watched == m_edit ? InputMode::Typed : InputMode::List);
    return CLmPopupDialog::eventFilter(watched, event);
}

void CMonitorSetupDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter confirms through OnOk, with the same checks and result code as the OK button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOk();
        return;
    }
    CLmPopupDialog::keyPressEvent(event);
}

void CMonitorSetupDlg::OnOk()
{
    // In List mode text left in the edit is ignored, and in Typed mode the list's selection is.
    const std::optional<int> diagonal = m_mode == InputMode::List ? std::optional<int>(m_list->currentData().toInt())
                                                                  : TrueSize::TypedDiagonal(m_edit->text());
    // An unusable diagonal, or one that gives no scale below, leaves the dialog open and the
    // stored values untouched.
    if (!diagonal)
        return;
    const std::optional<double> scale = TrueSize::ScaleFromDiagonal(m_monitorPixels, *diagonal);
    if (!scale)
        return;
    // Both values are stored before done, because the caller may read them as soon as the dialog
    // ends.
    m_diagonal = *diagonal;
    m_scale = *scale;
    done(kConfirmed);
}

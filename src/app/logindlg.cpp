/*
 * Shows the login fields over a background picture and keeps a copy of the three values apart from
 * the widgets. SetValues fills both the copy and the widgets, while typing changes the widgets
 * alone. OnOk, reached from the OK button or the Enter key, refreshes the copy, so the getters
 * must be read after the dialog was accepted. Cancelling leaves the copy as it last was.
 */
#include "app/logindlg.h"

#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Places on the login picture, in client pixels.
const QRect kUserIdRect(172, 43, 118, 17);
const QRect kPasswordRect(172, 69, 118, 17);
const QPoint kRememberAt(164, 103);
const QPoint kOkAt(101, 150);
const QPoint kCancelAt(162, 150);
constexpr int kFontPoints = 8;

QLineEdit *makeEdit(QWidget *parent, const QRect &rect, int id)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    edit->setGeometry(rect);
    return edit;
}

} // namespace

CLoginDlg::CLoginDlg(QWidget *parent)
    : CLmPopupDialog(parent)
    , m_userIdEdit(makeEdit(this, kUserIdRect, kUserIdEditId))
    , m_passwordEdit(makeEdit(this, kPasswordRect, kPasswordEditId))
    , m_rememberBox(new QCheckBox(QStringLiteral("아이디와 비밀번호 저장"), this))
    , m_ok(new CObImgButton(this, kOkId))
    , m_cancel(new CObImgButton(this, kCancelId))
{
    setFont(QFont(KoreanFonts::kShellDialog.toString(), kFontPoints));
    SetBackground(Pictures::kLoginBackground);
    SizeToBackground();
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // The box takes its size from its text in the font set above, so the font has to come first.
    m_rememberBox->adjustSize();
    m_rememberBox->move(kRememberAt);
    m_ok->SetImage(Pictures::kOk, kOkAt.x(), kOkAt.y());
    m_cancel->SetImage(Pictures::kCancel, kCancelAt.x(), kCancelAt.y());
    connect(m_ok, &CObImgButton::clicked, this, &CLoginDlg::OnOk);
    connect(m_cancel, &CObImgButton::clicked, this, &CLoginDlg::reject);
    m_userIdEdit->setFocus();
}

void CLoginDlg::SetValues(const QString &userId, const QString &password, bool remember)
{
    m_userId = userId;
    m_password = password;
    m_remember = remember;
    m_userIdEdit->setText(userId);
    m_passwordEdit->setText(password);
    m_rememberBox->setChecked(remember);
}

// Enter confirms wherever the focus is, as a default button would; the picture buttons are none.
void CLoginDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOk();
        return;
    }
    CLmPopupDialog::keyPressEvent(event);
}

void CLoginDlg::OnOk()
{
    // The copy is taken before the check: with a field empty the dialog stays open, yet the
    // getters already return the incomplete pair.
    m_userId = m_userIdEdit->text();
    m_password = m_passwordEdit->text();
    m_remember = m_rememberBox->isChecked();
    // Nothing is trimmed, so a single space counts as filled in.
    if (!m_userId.isEmpty() && !m_password.isEmpty())
        accept();
}

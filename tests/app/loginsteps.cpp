/*
 * Builds the steps that fill in, confirm or cancel a login dialog through simulated key presses
 * and clicks. Teach registers the describing function under the dialog's class name, while LogIn
 * and CancelLogin only return closures, so nothing touches a window until a step is run with it.
 */
#include "loginsteps.h"

#include "app/logindlg.h"
#include "skin/obimgbutton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

QLineEdit *edit(QWidget *dialog, int id)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

CObImgButton *button(QWidget *dialog, int id)
{
    // Only direct children are searched, so a button nested inside a child widget is not
    // considered.
    return CObImgButton::Find(dialog->findChildren<CObImgButton *>(Qt::FindDirectChildrenOnly), id);
}

QString describe(QWidget *login)
{
    return QStringLiteral("login: %1 / %2 / %3")
        .arg(edit(login, CLoginDlg::kUserIdEditId)->text(), edit(login, CLoginDlg::kPasswordEditId)->text())
        .arg(int(login->findChild<QCheckBox *>()->isChecked()));
}

void typeOver(QLineEdit *field, const QString &text)
{
    // The Delete is sent even when text is empty, so a preset value is cleared then too.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

} // namespace

namespace LoginSteps {

void Teach(ModalPlayer &player)
{
    player.Describe(CLoginDlg::staticMetaObject.className(), describe);
}

ModalPlayer::Step LogIn(const QString &userId, const QString &password, bool remember)
{
    return [userId, password, remember](QWidget *window) {
        QVERIFY2(qobject_cast<CLoginDlg *>(window), "the login dialog was expected");
        typeOver(edit(window, CLoginDlg::kUserIdEditId), userId);
        typeOver(edit(window, CLoginDlg::kPasswordEditId), password);
        auto *box = window->findChild<QCheckBox *>();
        // A click toggles the box, so it is sent only when the state differs; it lands near the
        // left edge because the widget can be wider than its label.
        if (box->isChecked() != remember)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QTest::mouseClick(button(window, CLoginDlg::kOkId), Qt::LeftButton);
    };
}

ModalPlayer::Step CancelLogin()
{
    return [](QWidget *window) {
        QVERIFY2(qobject_cast<CLoginDlg *>(window), "the login dialog was expected");
        QTest::mouseClick(button(window, CLoginDlg::kCancelId), Qt::LeftButton);
    };
}

} // namespace LoginSteps

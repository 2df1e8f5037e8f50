/*
 * Drives modal windows from a timer: while the code under test blocks in a dialog's event loop,
 * that loop still delivers the ticks that run Poll. A newly seen window is described first and
 * then passed to the step at the front of the queue. The static functions only build closures,
 * which capture their arguments by value because they run after the call has returned.
 */
#include "modalscript.h"

#include "app/logindlg.h"
#include "skin/obimgbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr int kPollMs = 10;

QLineEdit *edit(QWidget *dialog, int id)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}

CObImgButton *button(QWidget *dialog, int id)
{
    for (CObImgButton *candidate : dialog->findChildren<CObImgButton *>()) {
        if (candidate->GetId() == id)
            return candidate;
    }
    return nullptr;
}

QString describe(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return QStringLiteral("message: ") + box->text();
    if (auto *login = qobject_cast<CLoginDlg *>(window)) {
        return QStringLiteral("login: %1 / %2 / %3")
            .arg(edit(login, CLoginDlg::kUserIdEditId)->text(), edit(login, CLoginDlg::kPasswordEditId)->text())
            .arg(int(login->findChild<QCheckBox *>()->isChecked()));
    }
    return QString::fromLatin1(window->metaObject()->className());
}

void typeOver(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

} // namespace

ModalScript::ModalScript(QList<Step> steps)
    : m_steps(std::move(steps))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::Poll);
    m_timer.start(kPollMs);
}

void ModalScript::Poll()
{
    QWidget *window = QApplication::activeModalWidget();
    // The timer keeps ticking while one window stays open, so the window played last is skipped.
    // If another window was played in between, the earlier one counts as new again and takes the
    // next step.
    if (!window || window == m_current || window == m_ignored || !window->isVisible())
        return;
    // Being a QPointer, this becomes null when the window is deleted, so a later dialog at the
    // same address still counts as new.
    m_current = window;
    if (m_steps.isEmpty()) {
        m_seen << QStringLiteral("unexpected ") + describe(window);
        window->close();
        return;
    }
    // Described before the step runs, so seen() holds the preset values and not what the step
    // types.
    m_seen << describe(window);
    m_steps.takeFirst()(window);
}

ModalScript::Step ModalScript::Answer(QMessageBox::ButtonRole role)
{
    return [role](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        QVERIFY2(box, "a message box was expected");
        const QList<QAbstractButton *> buttons = box->buttons();
        // If several buttons share the role, the first in buttons() order is pressed.
        const auto pressed = std::find_if(
            buttons.begin(), buttons.end(), [box, role](QAbstractButton *b) { return box->buttonRole(b) == role; });
        QVERIFY2(pressed != buttons.end(), "the message box lacks the answer");
        QTest::mouseClick(*pressed, Qt::LeftButton);
    };
}

ModalScript::Step ModalScript::LogIn(const QString &userId, const QString &password, bool remember)
{
    return [userId, password, remember](QWidget *window) {
        QVERIFY2(qobject_cast<CLoginDlg *>(window), "the login dialog was expected");
        typeOver(edit(window, CLoginDlg::kUserIdEditId), userId);
        typeOver(edit(window, CLoginDlg::kPasswordEditId), password);
        auto *box = window->findChild<QCheckBox *>();
        // With the box preset to checked and remember true there is no click, since one would
        // clear it.
        if (box->isChecked() != remember)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QTest::mouseClick(button(window, CLoginDlg::kOkId), Qt::LeftButton);
    };
}

ModalScript::Step ModalScript::CancelLogin()
{
    return [](QWidget *window) {
        QVERIFY2(qobject_cast<CLoginDlg *>(window), "the login dialog was expected");
        QTest::mouseClick(button(window, CLoginDlg::kCancelId), Qt::LeftButton);
    };
}

ModalScript::Step ModalScript::Close()
{
    return [](QWidget *window) {
        auto *dialog = qobject_cast<QDialog *>(window);
        QVERIFY2(dialog, "a dialog was expected");
        dialog->reject();
    };
}

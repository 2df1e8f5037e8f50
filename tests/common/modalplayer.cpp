#include "modalplayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

constexpr int kPollMs = 10;

QString describe(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return QStringLiteral("message: ") + box->text();
    return QString::fromLatin1(window->metaObject()->className());
}

} // namespace

ModalPlayer::ModalPlayer(QList<Step> steps)
    : m_steps(std::move(steps))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalPlayer::Poll);
    m_timer.start(kPollMs);
}

void ModalPlayer::Poll()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window || window == m_current || !window->isVisible()
        || m_passing.contains(QString::fromLatin1(window->metaObject()->className())))
        return;
    m_current = window;
    Step step;
    if (m_steps.isEmpty()) {
        m_seen << QStringLiteral("unexpected ") + describe(window);
        step = [](QWidget *unexpected) {
            auto *box = qobject_cast<QMessageBox *>(unexpected);
            if (box && !box->buttons().isEmpty())
                box->buttons().first()->click();
            else
                unexpected->close();
        };
    } else {
        m_seen << describe(window);
        step = m_steps.takeFirst();
    }
    // The step runs after this timer call has returned, so that a window the step opens in turn
    // is seen by the next poll (a timer does not fire inside its own call).
    QTimer::singleShot(0, this, [step, target = QPointer<QWidget>(window)] {
        if (target)
            step(target);
    });
}

ModalPlayer::Step ModalPlayer::Answer(QMessageBox::StandardButton answer)
{
    return [answer](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        QVERIFY2(box, "a message box was expected");
        QAbstractButton *pressed = box->button(answer);
        // A box with buttons of its own words answers by their roles.
        const QMessageBox::ButtonRole role = answer == QMessageBox::Yes ? QMessageBox::YesRole
            : answer == QMessageBox::No                                 ? QMessageBox::NoRole
                                                                        : QMessageBox::AcceptRole;
        for (QAbstractButton *candidate : box->buttons()) {
            if (!pressed && box->buttonRole(candidate) == role)
                pressed = candidate;
        }
        QVERIFY2(pressed, "the message box lacks the answer");
        QTest::mouseClick(pressed, Qt::LeftButton);
    };
}

ModalPlayer::Step ModalPlayer::Reject()
{
    return [](QWidget *window) {
        auto *dialog = qobject_cast<QDialog *>(window);
        QVERIFY2(dialog, "a dialog was expected");
        dialog->reject();
    };
}

ModalPlayer::Step ModalPlayer::Accept()
{
    return [](QWidget *window) {
        auto *dialog = qobject_cast<QDialog *>(window);
        QVERIFY2(dialog, "a dialog was expected");
        dialog->accept();
    };
}

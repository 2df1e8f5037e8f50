#include "modalplayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

constexpr int kPollMs = 10;

// Ends a window as its user would leave it: a message box by its first button, a dialog by
// rejecting it, any other window by closing it.
void dismiss(QWidget *window)
{
    auto *box = qobject_cast<QMessageBox *>(window);
    if (box && !box->buttons().isEmpty())
        box->buttons().first()->click();
    else if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

ModalPlayer::ModalPlayer(QList<Step> steps)
    : m_steps(std::move(steps))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalPlayer::Poll);
    m_timer.start(kPollMs);
}

void ModalPlayer::Describe(const char *className, Describer describe)
{
    m_describers.insert(QString::fromLatin1(className), std::move(describe));
}

QString ModalPlayer::DescribeWindow(QWidget *window) const
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return QStringLiteral("message: ") + box->text();
    const QString className = QString::fromLatin1(window->metaObject()->className());
    const auto describer = m_describers.constFind(className);
    return describer == m_describers.constEnd() ? className : (*describer)(window);
}

// True when the window has been the active modal one for longer than the deadline; the test
// then fails and the window is closed.
bool ModalPlayer::Overstayed(QWidget *window)
{
    if (window != m_watched) {
        m_watched = window;
        m_watchedSince.start();
        return false;
    }
    if (!window || !m_watchedSince.hasExpired(std::chrono::milliseconds(kDeadline).count()))
        return false;
    const QString message = QStringLiteral("the modal window \"%1\" stayed open for %2 s")
                                .arg(DescribeWindow(window))
                                .arg(kDeadline.count());
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    m_watchedSince.start();
    dismiss(window);
    return true;
}

void ModalPlayer::Poll()
{
    QWidget *window = QApplication::activeModalWidget();
    if (Overstayed(window) || !window || window == m_current || !window->isVisible()
        || m_passing.contains(QString::fromLatin1(window->metaObject()->className())))
        return;
    m_current = window;
    Step step;
    if (m_steps.isEmpty()) {
        m_seen << QStringLiteral("unexpected ") + DescribeWindow(window);
        step = dismiss;
    } else {
        m_seen << DescribeWindow(window);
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

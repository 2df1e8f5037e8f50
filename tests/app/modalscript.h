#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Plays the user for the modal windows that the code under test opens and waits on: every new
// modal window is described in seen() and handed to the next step, in order. A window for which
// no step is left is described as unexpected and closed, so a test never hangs on it.
class ModalScript final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalScript)

public:
    using Step = std::function<void(QWidget *)>;

    explicit ModalScript(QList<Step> steps = {});

    // A window of the test's own that is modal but not to be played.
    void Ignore(QWidget *window) { m_ignored = window; }

    const QStringList &seen() const { return m_seen; }
    bool finished() const { return m_steps.isEmpty(); }

    // Steps. A message box is described as "message: <text>", the login dialog as
    // "login: <user ID> / <password> / <remember 0 or 1>" as it was preset, others by class name.
    // Presses the message box's button of that role (AcceptRole for the single "확인").
    static Step Answer(QMessageBox::ButtonRole role);
    // Types the pair over what the dialog shows, sets the box and presses OK.
    static Step LogIn(const QString &userId, const QString &password, bool remember);
    static Step CancelLogin();
    static Step Close(); // rejects a dialog

private:
    void Poll();

    QList<Step> m_steps;
    QStringList m_seen;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_ignored;
    QTimer m_timer;
};

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Plays the user for the modal windows the code under test opens and waits on: each new modal
// window is described in seen() ("message: <text>" for a message box, else its class name) and
// handed to the next step, in order. A window with no step left is described as unexpected and
// closed, so a test never hangs on it.
class ModalPlayer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalPlayer)

public:
    using Step = std::function<void(QWidget *)>;

    explicit ModalPlayer(QList<Step> steps = {});

    void Add(Step step) { m_steps << std::move(step); }
    // Windows of this class are let be: they end on their own (progress windows, say).
    void Pass(const char *className) { m_passing << QString::fromLatin1(className); }
    const QStringList &seen() const { return m_seen; }
    bool finished() const { return m_steps.isEmpty(); }

    // Presses a button of a message box.
    static Step Answer(QMessageBox::StandardButton button = QMessageBox::Ok);
    // Rejects or accepts a dialog as its Cancel or OK would.
    static Step Reject();
    static Step Accept();

private:
    void Poll();

    QList<Step> m_steps;
    QStringList m_passing;
    QStringList m_seen;
    QPointer<QWidget> m_current;
    QTimer m_timer;
};

#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

// Plays the user for the modal windows the code under test opens and waits on: each new modal
// window is described in seen() ("message: <text>" for a message box, else its class name unless
// a describer is given for the class) and handed to the next step, in order, once the poll that
// saw it has returned. A window with no step left is described as unexpected and closed.
//
// A modal window that stays the active one for kDeadline (its step did not close it, or a window
// let pass never ended) fails the running test and is closed, so a test fails instead of hanging.
class ModalPlayer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalPlayer)

public:
    using Step = std::function<void(QWidget *)>;
    using Describer = std::function<QString(QWidget *)>;

    static constexpr std::chrono::seconds kDeadline {20};

    explicit ModalPlayer(QList<Step> steps = {});

    void Add(Step step) { m_steps << std::move(step); }
    // Windows of this class are let be: they end on their own (progress windows, say).
    void Pass(const char *className) { m_passing << QString::fromLatin1(className); }
    // Windows of this class are described in seen() by describe.
    void Describe(const char *className, Describer describe);
    const QStringList &seen() const { return m_seen; }
    bool finished() const { return m_steps.isEmpty(); }

    // Presses a button of a message box; a box with buttons of its own words answers by their
    // roles (Yes, No, else the accepting one).
    static Step Answer(QMessageBox::StandardButton button = QMessageBox::Ok);
    // Rejects or accepts a dialog as its Cancel or OK would.
    static Step Reject();
    static Step Accept();

private:
    void Poll();
    bool Overstayed(QWidget *window);
    QString DescribeWindow(QWidget *window) const;

    QList<Step> m_steps;
    QStringList m_passing;
    QHash<QString, Describer> m_describers;
    QStringList m_seen;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_watched;
    QElapsedTimer m_watchedSince;
    QTimer m_timer;
};

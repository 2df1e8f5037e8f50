#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>

class QThread;

// A transfer running on a worker thread of its own and reporting to its progress window through
// queued notifications: Started once, Progress any number of times, Finished once with 1 for
// success or 0 for failure. The worker stores its counters before it notifies; a cancelled worker
// notifies nothing more. Only the owner (the progress window) deletes it, after Wait().
class CTransferThread : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CTransferThread)

public:
    enum class Notify : int
    {
        Started = 0,
        Progress = 1,
        Finished = 2,
    };
    Q_ENUM(Notify)

    ~CTransferThread() override; // cancels and waits for the worker

    // Asks the worker to stop at its next chunk; it notifies nothing more.
    virtual void Cancel();
    bool IsCancelled() const { return m_cancel; }
    // Blocks until the worker has ended; at once when it never started.
    void Wait();

    qint64 GetTotal() const { return m_total; }
    // The bytes moved so far, without acknowledging anything.
    qint64 GetCurrent() const { return m_current; }
    // The bytes moved so far. Reading it acknowledges the latest Progress notification: the next
    // chunk that moves sends a new one, though never sooner than kProgressInterval after the last.
    // Progress notifications never pile up in the window's queue, and a fast transfer does not
    // spend its time telling of itself.
    qint64 TakeCurrent();

    static constexpr std::chrono::milliseconds kProgressInterval {10};

signals:
    // Sent from the worker thread; connect it queued.
    void Notified(CTransferThread::Notify code, qint64 value);

protected:
    explicit CTransferThread(QObject *parent = nullptr);

    // Runs Body() on a new thread; false when the thread cannot be started.
    bool StartWorker();
    virtual void Body() = 0;

    void PostStarted(qint64 value = 0);
    void PostProgress(qint64 current);
    void PostFinished(bool success);
    void SetTotal(qint64 total) { m_total = total; }

private:
    std::atomic<bool> m_cancel {false};
    std::atomic<qint64> m_total {0};
    std::atomic<qint64> m_current {0};
    std::atomic<bool> m_progressPending {false};
    std::chrono::steady_clock::time_point m_lastProgress; // worker thread only
    std::unique_ptr<QThread> m_thread;
};

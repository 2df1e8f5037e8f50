#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>

class QThread;

// A transfer running on a worker thread of its own and reporting to its progress window through
// queued notifications: Started once, Progress any number of times, Finished once with 1 for
// success or 0 for failure. The worker stores its counters before it notifies; a cancelled worker
// notifies nothing more.
//
// The work itself is a CJob that the derived class hands to StartWorker, with everything the
// worker uses (the HTTP client, the file, the results). This class owns it and destroys it only
// after the worker has ended, and its destructor cancels and waits: a derived class keeps nothing
// the worker touches, so it cannot be destroyed under a running worker.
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

    ~CTransferThread() override; // cancels, waits for the worker, then destroys the job

    // Asks the worker to stop at its next chunk; it notifies nothing more.
    void Cancel();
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
    // One transfer's work, run on the worker thread, and what it works with.
    class CJob
    {
    public:
        CJob() = default;
        CJob(const CJob &) = delete;
        CJob &operator=(const CJob &) = delete;
        virtual ~CJob() = default;

        virtual void Run() = 0;
        // Called on the owner's thread by Cancel, besides setting the flag: breaks off a wait the
        // job may be in (a stalled read, say).
        virtual void Cancel() { }

    protected:
        bool IsCancelled() const { return m_thread->IsCancelled(); }
        qint64 GetTotal() const { return m_thread->GetTotal(); }
        void SetTotal(qint64 total) { m_thread->m_total = total; }
        void PostStarted(qint64 value = 0) { m_thread->PostStarted(value); }
        void PostProgress(qint64 current) { m_thread->PostProgress(current); }
        void PostFinished(bool success) { m_thread->PostFinished(success); }

    private:
        friend class CTransferThread;
        CTransferThread *m_thread = nullptr;
    };

    explicit CTransferThread(QObject *parent = nullptr);

    // Runs job on a new thread and keeps it; false when the thread cannot be started.
    bool StartWorker(std::unique_ptr<CJob> job);
    // The job handed to StartWorker, for reading its results once the worker has ended.
    CJob *GetJob() const { return m_job.get(); }

private:
    void PostStarted(qint64 value);
    void PostProgress(qint64 current);
    void PostFinished(bool success);

    std::atomic<bool> m_cancel {false};
    std::atomic<qint64> m_total {0};
    std::atomic<qint64> m_current {0};
    std::atomic<bool> m_progressPending {false};
    std::chrono::steady_clock::time_point m_lastProgress; // worker thread only
    std::unique_ptr<CJob> m_job;
    std::unique_ptr<QThread> m_thread;
};

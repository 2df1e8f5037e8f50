/*
 * Runs a job on its own QThread and limits how often it reports. The worker sets m_progressPending
 * when it announces progress and the window clears it through TakeCurrent, so the next
 * announcement waits for the last to be read.
 */
#include "transferthread.h"

#include <QThread>

CTransferThread::CTransferThread(QObject *parent)
    : QObject(parent)
{ }

CTransferThread::~CTransferThread()
{
    // Cancel has to come first, or Wait could last until the whole transfer is done.
    Cancel();
    Wait();
}

void CTransferThread::Cancel()
{
    m_cancel = true;
    if (m_job)
        m_job->Cancel();
}

void CTransferThread::Wait()
{
    if (m_thread)
        m_thread->wait();
}

qint64 CTransferThread::TakeCurrent()
{
    // Cleared before the count is read: a worker that still saw the flag set had already stored
    // its count, so this read includes it.
    m_progressPending = false;
    return m_current;
}

bool CTransferThread::StartWorker(std::unique_ptr<CJob> job)
{
    m_job = std::move(job);
    // Set before the thread starts, because Run reports through this pointer.
    m_job->m_thread = this;
    m_thread.reset(QThread::create([this] { m_job->Run(); }));
    m_thread->start();
    if (m_thread->isRunning() || m_thread->isFinished())
        return true;
    m_thread.reset();
    return false;
}

void CTransferThread::PostStarted(qint64 value)
{
    emit Notified(Notify::Started, value);
}

void CTransferThread::PostProgress(qint64 current)
{
    m_current = current;
    const auto now = std::chrono::steady_clock::now();
    if (m_progressPending || now - m_lastProgress < kProgressInterval)
        return;
    m_lastProgress = now;
    m_progressPending = true;
    emit Notified(Notify::Progress, 0);
}

void CTransferThread::PostFinished(bool success)
{
    emit Notified(Notify::Finished, success ? 1 : 0);
}

/*
 * Ties a progress window to one worker. The first show starts it, its queued notifications move
 * the bar on the window's thread, and a finish, a cancel or destruction ends it through
 * StopThread. m_thread also serves as the state: once it is null, notifications still waiting in
 * the queue are dropped.
 */
#include "service/transferdlg.h"

#include <QTimer>

CTransferDlg::CTransferDlg(const QString &text, QWidget *parent)
    : CProgressDlg(text, parent)
    , m_lastProgress(new QTimer(this))
{
    m_lastProgress->setSingleShot(true);
    // Each Progress restarts the timer, so it fires only after 20 ms without one. It then shows
    // bytes the worker counted but did not announce, through GetCurrent, which acknowledges
    // nothing.
    m_lastProgress->setInterval(2 * CTransferThread::kProgressInterval);
    connect(m_lastProgress, &QTimer::timeout, this, [this] {
        if (m_thread)
            SetBarPosition(m_thread->GetCurrent());
    });
}

CTransferDlg::~CTransferDlg()
{
    StopThread();
}

void CTransferDlg::Watch(CTransferThread &thread)
{
    connect(&thread, &CTransferThread::Notified, this, &CTransferDlg::OnNotified, Qt::QueuedConnection);
}

void CTransferDlg::showEvent(QShowEvent *event)
{
    CProgressDlg::showEvent(event);
    if (m_started)
        return;
    // Keeps a window that is hidden and shown again from starting a second transfer.
    m_started = true;
    m_thread = StartTransfer();
}

void CTransferDlg::OnNotified(CTransferThread::Notify code, qint64 value)
{
    if (!m_thread)
        return;
    switch (code) {
    case CTransferThread::Notify::Started:
        SetBarRange(m_thread->GetTotal());
        break;
    case CTransferThread::Notify::Progress:
        if (m_thread->GetTotal() != GetBarTotal()) // a worker may count anew for a second stage
            SetBarRange(m_thread->GetTotal());
        SetBarPosition(m_thread->TakeCurrent());
        m_lastProgress->start();
        break;
    case CTransferThread::Notify::Finished: {
        SetBarPosition(m_thread->TakeCurrent());
        // The worker is waited for before Finish runs, so Finish can read the job's results while
        // no thread is writing them.
        const std::unique_ptr<CTransferThread> ended = StopThread();
        const bool success = value != 0;
        m_errorText = Finish(*ended, success);
        done(success ? Accepted : Rejected);
        break;
    }
    }
}

void CTransferDlg::reject()
{
    if (m_thread) {
        // Set only while a worker exists, so closing a window whose transfer could not start does
        // not count as cancelled.
        m_cancelled = true;
        StopThread();
    }
    done(Rejected);
}

std::unique_ptr<CTransferThread> CTransferDlg::StopThread()
{
    std::unique_ptr<CTransferThread> thread = std::move(m_thread);
    if (thread) {
        thread->Cancel();
        thread->Wait();
    }
    return thread;
}

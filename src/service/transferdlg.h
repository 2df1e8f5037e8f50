#pragma once

#include "service/transferthread.h"
#include "skin/progressdlg.h"

#include <memory>

class QTimer;

// The progress window that runs one transfer on a worker thread. The transfer starts when the
// window is first shown. The window ends with Accepted when the transfer succeeded, else with
// Rejected and an error text; the error text stays empty when the user cancelled. It shows no
// message itself: its caller does.
class CTransferDlg : public CProgressDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CTransferDlg)

public:
    ~CTransferDlg() override;

    const QString &GetErrorText() const { return m_errorText; }
    bool WasCancelled() const { return m_cancelled; }
    // The transfer runs until its finish has been handled.
    bool IsTransferring() const { return m_thread != nullptr; }

    // Cancel, Escape and the frame's close button: the worker is stopped and waited for.
    void reject() override;

protected:
    CTransferDlg(const QString &text, QWidget *parent);

    // Creates and starts the worker (its notifications already connected through Watch), or
    // nothing when it cannot start: the window then waits for Cancel.
    virtual std::unique_ptr<CTransferThread> StartTransfer() = 0;
    // Takes what the ended worker left (the finish has been handled, the worker has ended);
    // returns the error text for a failure.
    virtual QString Finish(CTransferThread &thread, bool success) = 0;
    void Watch(CTransferThread &thread);

    void showEvent(QShowEvent *event) override;

private:
    void OnNotified(CTransferThread::Notify code, qint64 value);
    std::unique_ptr<CTransferThread> StopThread();

    QTimer *m_lastProgress; // shows the last chunks before a pause, which tell nothing of themselves
    std::unique_ptr<CTransferThread> m_thread;
    bool m_started = false;
    bool m_cancelled = false;
    QString m_errorText;
};

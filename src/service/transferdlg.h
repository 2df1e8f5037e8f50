#pragma once

#include "service/transferthread.h"
#include "skin/lmpopupdialog.h"

#include <memory>

class CObImgButton;
class QLabel;
class QProgressBar;
class QTimer;

// The small modal window that runs one transfer on a worker thread: a line of text, a progress bar
// and Cancel. The transfer starts when the window is first shown. The window ends with Accepted
// when the transfer succeeded, else with Rejected and an error text; the error text stays empty
// when the user cancelled. It shows no message itself: its caller does.
class CTransferDlg : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CTransferDlg)

public:
    static constexpr int kCancelId = 1010;
    static constexpr int kProgressId = 1094;

    ~CTransferDlg() override;

    const QString &GetErrorText() const { return m_errorText; }
    bool WasCancelled() const { return m_cancelled; }
    QProgressBar *GetProgressBar() const { return m_progress; }
    CObImgButton *GetCancelButton() const { return m_cancel; }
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
    void SetBarRange(qint64 total);
    void SetBarPosition(qint64 current);
    std::unique_ptr<CTransferThread> StopThread();

    QLabel *m_text;
    QProgressBar *m_progress;
    CObImgButton *m_cancel;
    QTimer *m_lastProgress; // shows the last chunks before a pause, which tell nothing of themselves
    std::unique_ptr<CTransferThread> m_thread;
    bool m_started = false;
    bool m_cancelled = false;
    QString m_errorText;
    qint64 m_barTotal = 0;
    int m_barShift = 0; // a total beyond the bar's range is shown in units of 2^shift bytes
};

#pragma once

#include "updater/obhttpdnthread.h"
#include "updater/versionfilethread.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class CObUpdateApp;
class CUpdateLock;
class QLabel;
class QProgressBar;

// The updater's progress window "ObUpdate": half a second after it shows it takes the program
// folder's update lock, settles what a killed update left there and reads the version file, saying
// which attempt it is on; then it starts the download, counts the bytes as they come, verifies and
// installs the archive; on success it records the installed version, starts the editor and closes;
// on a failure it stays open with the reason. Cancel, Escape and the close box ask first while a
// download runs.
class CMainDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainDlg)

public:
    enum ControlId
    {
        kProgressBar = 1000,
        kStatusText = 1001,
        kCountText = 1002,
    };

    static constexpr int kStartDelayMs = 500; // timer 1: from showing to starting the work
    static constexpr int kInstallDelayMs = 500; // timer 2: from the last byte to installing

    explicit CMainDlg(CObUpdateApp &app, QWidget *parent = nullptr);
    ~CMainDlg() override;

    QString StatusText() const;
    QString CountText() const;
    QProgressBar *ProgressBar() const { return m_progress; }
    bool IsReadingVersionFile() const { return m_versionFile != nullptr; }
    bool IsDownloading() const { return m_thread != nullptr; }

public slots:
    void reject() override;
    void ShowAbout();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Begin();
    void OnVersionFileRead();
    void StartDownload();
    void OnNotified(CTransferThread::Notify code, qint64 value);
    void Finish(bool downloaded);
    bool Install();
    // Cancels and waits for the download; the ended thread, to read its result, or none.
    std::unique_ptr<CObHttpDnThread> StopThread();
    void ShowCounts();
    void Fail(const QString &text);
    void SetStatus(const QString &text);

    CObUpdateApp &m_app;
    QLabel *m_status;
    QProgressBar *m_progress;
    QLabel *m_counts;
    QTimer m_startTimer;
    QTimer m_installTimer;
    qint64 m_total = 0;
    qint64 m_current = 0;
    std::unique_ptr<CUpdateLock> m_lock; // held from the start of the work until it ends
    std::unique_ptr<CVersionFileThread> m_versionFile;
    std::unique_ptr<CObHttpDnThread> m_thread;
};

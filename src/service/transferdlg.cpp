#include "service/transferdlg.h"

#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <limits>

namespace {

// The window: 243 × 80 dialog units of its 8-point font.
constexpr QSize kWindowSize(365, 130);
constexpr int kFontPoints = 8;
const QRect kTextRect(10, 34, 345, 20);
const QRect kProgressRect(20, 60, 325, 16);
constexpr int kCancelTop = 88;

} // namespace

CTransferDlg::CTransferDlg(const QString &text, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_text(new QLabel(text, this))
    , m_progress(new QProgressBar(this))
    , m_cancel(new CObImgButton(this, kCancelId))
    , m_lastProgress(new QTimer(this))
{
    setFont(QFont(KoreanFonts::kMalgunGothic.toString(), kFontPoints));
    setFixedSize(kWindowSize);
    m_text->setGeometry(kTextRect);
    m_text->setAlignment(Qt::AlignCenter);
    m_progress->setObjectName(QStringLiteral("progress%1").arg(kProgressId));
    m_progress->setGeometry(kProgressRect);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_cancel->SetImage(Pictures::kCancel, 0, kCancelTop);
    m_cancel->move((kWindowSize.width() - m_cancel->width()) / 2, kCancelTop);
    connect(m_cancel, &CObImgButton::clicked, this, &CTransferDlg::reject);
    m_lastProgress->setSingleShot(true);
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
    CLmPopupDialog::showEvent(event);
    if (m_started)
        return;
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
        if (m_thread->GetTotal() != m_barTotal) // a worker may count anew for a second stage
            SetBarRange(m_thread->GetTotal());
        SetBarPosition(m_thread->TakeCurrent());
        m_lastProgress->start();
        break;
    case CTransferThread::Notify::Finished: {
        SetBarPosition(m_thread->TakeCurrent());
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

void CTransferDlg::SetBarRange(qint64 total)
{
    m_barTotal = total;
    m_barShift = 0;
    while ((total >> m_barShift) > std::numeric_limits<int>::max())
        ++m_barShift;
    m_progress->setRange(0, int(total >> m_barShift));
}

void CTransferDlg::SetBarPosition(qint64 current)
{
    m_progress->setValue(int(std::min<qint64>(current >> m_barShift, m_progress->maximum())));
}

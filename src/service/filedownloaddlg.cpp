/*
 * Runs a package download behind a transfer dialog: one override creates and starts the worker,
 * the other turns its outcome into a message, empty on success.
 */
#include "service/filedownloaddlg.h"

#include "service/curleasy.h"
#include "service/dnthread.h"

CFileDownloadDlg::CFileDownloadDlg(const QString &url, const QString &localPath, QWidget *parent)
    : CTransferDlg(QStringLiteral("파일을 다운로드 하고 있습니다."), parent)
    , m_url(url)
    , m_localPath(localPath)
{ }

std::unique_ptr<CTransferThread> CFileDownloadDlg::StartTransfer()
{
    auto thread = std::make_unique<CDnThread>();
    Watch(*thread);
    if (!thread->Start(m_url, m_localPath))
        return nullptr;
    return thread;
}

QString CFileDownloadDlg::Finish(CTransferThread &thread, bool success)
{
    if (success)
        return {};
    // The cast holds because StartTransfer creates a CDnThread.
    const auto &download = static_cast<const CDnThread &>(thread);
    if (download.TooLarge())
        return kTooLargeText;
    const QString refusal = CurlEasy::RefusalText(download.Refusal());
    // Failures that are no security refusal give an empty text and fall back to the general
    // message.
    return refusal.isEmpty() ? kFailedText : refusal;
}

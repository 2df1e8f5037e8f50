/*
 * Fetches one address into a local file on a worker thread and reports to the window through
 * posted notifications. Start hands the job to the base class, which runs it; the job stays
 * readable afterwards, so the refusal can be asked for once the worker has ended.
 */
#include "updater/obhttpdnthread.h"

#include "service/obhttpdown.h"

#include <QFile>

#include <algorithm>
#include <vector>

// The download itself: the client, the file it fills and how much of the answer it may take.
class CObHttpDnThread::CDownload final : public CTransferThread::CJob
{
public:
    CDownload(const QString &url, const QString &localPath, qint64 maxBytes, int stallSeconds)
        : m_url(url)
        , m_localPath(localPath)
        , m_maxBytes(maxBytes)
        , m_http(QString::fromLatin1(kAgentName))
    {
        m_http.SetDirectConnection(true);
        if (stallSeconds > 0)
            m_http.SetStallTimeout(stallSeconds);
    }

    void Run() override;
    void Cancel() override { m_http.m_bCancel = true; }
    SecureRefusal Refusal() const { return m_refusal; }

private:
    bool Download();

    QString m_url;
    QString m_localPath;
    qint64 m_maxBytes;
    CObHttpDown m_http;
    SecureRefusal m_refusal = SecureRefusal::None;
};

void CObHttpDnThread::CDownload::Run()
{
    const bool downloaded = Download();
    m_http.Close();
    // A cancelled job posts no end: whoever cancelled it already knows.
    if (!IsCancelled())
        PostFinished(downloaded);
}

bool CObHttpDnThread::CDownload::Download()
{
    // Opened before the request, so a path that cannot be written fails without contacting the
    // server.
    QFile file(m_localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (!m_http.Request(m_url, true) || IsCancelled()) {
        m_refusal = m_http.Refusal();
        return false;
    }
    // Set before Started is posted, because the window reads the total on that notification.
    SetTotal(m_http.GetContentLength());
    PostStarted();
    std::vector<char> chunk(static_cast<size_t>(kChunkSize));
    qint64 received = 0;
    while (!IsCancelled() && received < m_maxBytes) {
        // The last read is cut to what the limit leaves: with maxBytes 25000, full reads take
        // 10240, 10240 and 4520.
        const qint64 read = m_http.ReadSome(chunk.data(), std::min<qint64>(kChunkSize, m_maxBytes - received));
        if (read < 0)
            return false;
        // An early end of the answer still counts as downloaded here; the window checks the
        // archive before installing it.
        if (read == 0)
            break;
        if (file.write(chunk.data(), read) != read)
            return false;
        received += read;
        PostProgress(received);
    }
    // Flushing brings out a write error that buffering had held back.
    return file.flush() && !IsCancelled();
}

CObHttpDnThread::CObHttpDnThread(QObject *parent)
    : CTransferThread(parent)
{ }

bool CObHttpDnThread::Start(const QString &url, const QString &localPath, qint64 maxBytes, int stallSeconds)
{
    return StartWorker(std::make_unique<CDownload>(url, localPath, maxBytes, stallSeconds));
}

SecureRefusal CObHttpDnThread::Refusal() const
{
    const auto *download = static_cast<const CDownload *>(GetJob());
    return download ? download->Refusal() : SecureRefusal::None;
}

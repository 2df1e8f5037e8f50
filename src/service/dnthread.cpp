#include "dnthread.h"

#include "obhttpdown.h"

#include <QFile>

namespace {

const QString kAgentName = QStringLiteral("LmEditor");

} // namespace

// The download itself: the client that writes each chunk of the answer to the file as it arrives.
class CDnThread::CDownload final : public CTransferThread::CJob
{
public:
    CDownload(const QString &url, const QString &localPath)
        : m_url(url)
        , m_file(localPath)
        , m_http(*this)
    { }

    bool Open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    void Run() override;
    void Cancel() override { m_http.m_bCancel = true; }
    SecureRefusal Refusal() const { return m_http.Refusal(); }
    bool TooLarge() const { return m_tooLarge; }

private:
    class CHttpDown final : public CObHttpDown
    {
    public:
        explicit CHttpDown(CDownload &download)
            : CObHttpDown(kAgentName)
            , m_download(download)
        { }

        bool OnReceive(qint64, qint64 current, const char *data, int length) override
        {
            if (m_download.IsCancelled())
                return true;
            return m_download.Write(data, length, current);
        }

    private:
        CDownload &m_download;
    };

    bool Write(const char *data, int length, qint64 current);

    QString m_url;
    QFile m_file;
    CHttpDown m_http;
    bool m_tooLarge = false;
};

void CDnThread::CDownload::Run()
{
    // A cancel may also have ended the request while it connected or waited for the answer.
    const bool requested = m_http.Request(m_url, true);
    if (IsCancelled()) {
        m_file.close();
        return;
    }
    if (!requested) {
        m_file.close();
        PostFinished(false);
        return;
    }
    SetTotal(m_http.GetContentLength());
    m_tooLarge = GetTotal() > kMaxPackageBytes;
    if (GetTotal() <= kMaxRefusedLength || m_tooLarge) {
        m_http.Close();
        m_file.close();
        PostFinished(false);
        return;
    }
    PostStarted();
    bool read = m_http.ReadStream(kChunkSize);
    m_http.Close();
    read = m_file.flush() && read;
    m_file.close();
    if (!IsCancelled())
        PostFinished(read);
}

bool CDnThread::CDownload::Write(const char *data, int length, qint64 current)
{
    // The announced length is within the bound, and libcurl ends a body there; the bound still
    // holds for the bytes themselves, whatever comes.
    if (current > kMaxPackageBytes) {
        m_tooLarge = true;
        return false;
    }
    if (m_file.write(data, length) != length)
        return false;
    PostProgress(current);
    return true;
}

CDnThread::CDnThread(QObject *parent)
    : CTransferThread(parent)
{ }

bool CDnThread::Start(const QString &url, const QString &localPath)
{
    auto download = std::make_unique<CDownload>(url, localPath);
    return download->Open() && StartWorker(std::move(download));
}

SecureRefusal CDnThread::Refusal() const
{
    const auto *download = static_cast<const CDownload *>(GetJob());
    return download ? download->Refusal() : SecureRefusal::None;
}

bool CDnThread::TooLarge() const
{
    const auto *download = static_cast<const CDownload *>(GetJob());
    return download && download->TooLarge();
}

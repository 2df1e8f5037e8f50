#include "dnthread.h"

#include "obhttpdown.h"

namespace {

const QString kAgentName = QStringLiteral("LmEditor");

} // namespace

// The client that writes each chunk of the answer to the thread's file as it arrives.
class CDnThread::CHttpDown final : public CObHttpDown
{
public:
    explicit CHttpDown(CDnThread &thread)
        : CObHttpDown(kAgentName)
        , m_thread(thread)
    { }

    bool OnReceive(qint64, qint64 current, const char *data, int length) override
    {
        if (m_thread.IsCancelled())
            return true;
        return m_thread.Write(data, length, current);
    }

private:
    CDnThread &m_thread;
};

CDnThread::CDnThread(QObject *parent)
    : CTransferThread(parent)
    , m_http(std::make_unique<CHttpDown>(*this))
{ }

CDnThread::~CDnThread()
{
    Cancel();
    Wait();
}

bool CDnThread::Start(const QString &url, const QString &localPath)
{
    m_url = url;
    m_file.setFileName(localPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (StartWorker())
        return true;
    m_file.close();
    return false;
}

void CDnThread::Cancel()
{
    CTransferThread::Cancel();
    m_http->m_bCancel = true;
}

void CDnThread::Body()
{
    if (!m_http->Request(m_url, true)) {
        m_file.close();
        PostFinished(false);
        return;
    }
    if (IsCancelled()) {
        m_file.close();
        return;
    }
    SetTotal(m_http->GetContentLength());
    if (GetTotal() <= kMaxRefusedLength) {
        m_http->Close();
        m_file.close();
        PostFinished(false);
        return;
    }
    PostStarted();
    bool read = m_http->ReadStream(kChunkSize);
    m_http->Close();
    read = m_file.flush() && read;
    m_file.close();
    if (!IsCancelled())
        PostFinished(read);
}

bool CDnThread::Write(const char *data, int length, qint64 current)
{
    if (m_file.write(data, length) != length)
        return false;
    PostProgress(current);
    return true;
}

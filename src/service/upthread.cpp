#include "upthread.h"

#include "obhttpfileup.h"
#include "serviceapi.h"

// The uploader that reports every piece of the file it sends and stops when cancelled.
class CUpThread::CHttpUp final : public CObHttpFileUp
{
public:
    explicit CHttpUp(CUpThread &thread)
        : m_thread(thread)
    {
        SetChunkSize(kChunkSize);
    }

protected:
    void OnBegin(qint64 total) override
    {
        m_thread.SetTotal(total);
        m_thread.PostStarted(total);
    }

    bool OnProgress(qint64 sent, qint64) override
    {
        m_thread.PostProgress(sent);
        return !m_thread.IsCancelled();
    }

private:
    CUpThread &m_thread;
};

CUpThread::CUpThread(QObject *parent)
    : CTransferThread(parent)
    , m_http(std::make_unique<CHttpUp>(*this))
{ }

CUpThread::~CUpThread()
{
    Cancel();
    Wait();
}

bool CUpThread::Start(const QString &url, const QString &localPath, const QString &fileName)
{
    m_url = url;
    m_localPath = localPath;
    m_fileName = fileName;
    return StartWorker();
}

// The answer may be long in coming once the package is out; a cancel does not wait for it.
void CUpThread::Cancel()
{
    CTransferThread::Cancel();
    m_http->m_bCancel = true;
}

void CUpThread::Body()
{
    QByteArray answer;
    bool success = m_http->UploadFile(m_fileName, m_localPath, m_url, answer);
    if (success)
        success = ServiceApi::DecodeUploadAnswer(answer, m_answer, m_errorText);
    if (!IsCancelled())
        PostFinished(success);
}

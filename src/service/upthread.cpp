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

void CUpThread::Body()
{
    CHttpUp upload(*this);
    QByteArray answer;
    bool success = upload.UploadFile(m_fileName, m_localPath, m_url, answer);
    if (success)
        success = ServiceApi::DecodeUploadAnswer(answer, m_answer, m_errorText);
    if (!IsCancelled())
        PostFinished(success);
}

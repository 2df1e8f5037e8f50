#include "upthread.h"

#include "obhttpfileup.h"
#include "serviceapi.h"

// The upload itself: the uploader that reports every piece of the file it sends and stops when
// cancelled, and what the service answered.
class CUpThread::CUpload final : public CTransferThread::CJob
{
public:
    CUpload(const QString &url, const QString &localPath, const QString &fileName)
        : m_url(url)
        , m_localPath(localPath)
        , m_fileName(fileName)
        , m_http(*this)
    { }

    void Run() override;
    // The answer may be long in coming once the package is out; a cancel does not wait for it.
    void Cancel() override { m_http.m_bCancel = true; }

    QString m_errorText;
    CUploadAnswer m_answer;

private:
    class CHttpUp final : public CObHttpFileUp
    {
    public:
        explicit CHttpUp(CUpload &upload)
            : m_upload(upload)
        {
            SetChunkSize(kChunkSize);
        }

    protected:
        void OnBegin(qint64 total) override
        {
            m_upload.SetTotal(total);
            m_upload.PostStarted(total);
        }

        bool OnProgress(qint64 sent, qint64) override
        {
            m_upload.PostProgress(sent);
            return !m_upload.IsCancelled();
        }

    private:
        CUpload &m_upload;
    };

    QString m_url;
    QString m_localPath;
    QString m_fileName;
    CHttpUp m_http;
};

void CUpThread::CUpload::Run()
{
    QByteArray answer;
    bool success = m_http.UploadFile(m_fileName, m_localPath, m_url, answer);
    if (success)
        success = ServiceApi::DecodeUploadAnswer(answer, m_answer, m_errorText);
    if (!IsCancelled())
        PostFinished(success);
}

CUpThread::CUpThread(QObject *parent)
    : CTransferThread(parent)
{ }

bool CUpThread::Start(const QString &url, const QString &localPath, const QString &fileName)
{
    return StartWorker(std::make_unique<CUpload>(url, localPath, fileName));
}

const CUpThread::CUpload *CUpThread::Upload() const
{
    return static_cast<const CUpload *>(GetJob());
}

QString CUpThread::GetErrorText() const
{
    return Upload() ? Upload()->m_errorText : QString();
}

CUploadAnswer CUpThread::GetUploadAnswer() const
{
    return Upload() ? Upload()->m_answer : CUploadAnswer();
}

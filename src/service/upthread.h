#pragma once

#include "support/uploadanswer.h"
#include "transferthread.h"

#include <QString>

#include <memory>

// Uploads one local file as a product package on a worker thread and reads the service's answer.
// Success needs an answer whose Result is "Success" with every element of the upload answer; a
// refusal by the service leaves the service's word in the error text.
class CUpThread final : public CTransferThread
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CUpThread)

public:
    static constexpr int kChunkSize = 4096;

    explicit CUpThread(QObject *parent = nullptr);
    ~CUpThread() override;

    // fileName is the name the package travels under; false when the worker cannot start.
    bool Start(const QString &url, const QString &localPath, const QString &fileName);
    void Cancel() override;

    // Read these only after the worker has ended.
    const QString &GetErrorText() const { return m_errorText; }
    const CUploadAnswer &GetUploadAnswer() const { return m_answer; }

private:
    class CHttpUp;

    void Body() override;

    QString m_url;
    QString m_localPath;
    QString m_fileName;
    QString m_errorText;
    CUploadAnswer m_answer;
    std::unique_ptr<CHttpUp> m_http;
};

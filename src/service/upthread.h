#pragma once

#include "support/uploadanswer.h"
#include "transferthread.h"

#include <QString>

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

    // fileName is the name the package travels under; false when the worker cannot start.
    bool Start(const QString &url, const QString &localPath, const QString &fileName);

    // Read these only after the worker has ended.
    QString GetErrorText() const;
    CUploadAnswer GetUploadAnswer() const;

private:
    class CUpload;

    const CUpload *Upload() const;
};

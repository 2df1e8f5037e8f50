#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstddef>
#include <curl/curl.h>

class QFile;

// Sends one local file to a web address as a multipart/form-data POST (the field
// "SCRIPT_DOC_NM") and returns the first 10,240 bytes of the answer, whatever its status; the
// caller judges the answer by its content. The file content goes out in pieces of the chunk size
// so that subclasses can show progress and cancel between pieces through the hooks.
class CObHttpFileUp
{
public:
    static constexpr int kDefaultChunkSize = 4096;
    static constexpr qsizetype kMaxAnswerBytes = 10240;

    CObHttpFileUp();
    virtual ~CObHttpFileUp();
    CObHttpFileUp(const CObHttpFileUp &) = delete;
    CObHttpFileUp &operator=(const CObHttpFileUp &) = delete;

    // Posts the file at localPath, read as the body goes out. An empty fileName sends the local
    // file's own name.
    bool UploadFile(const QString &fileName, const QString &localPath, const QString &url, QByteArray &answer);
    // url: an address as HttpAddress reads it that names a target; "https://" sends over TLS.
    bool PostFile(const QString &fileName, const QString &url, QByteArrayView data, QByteArray &answer);

    void SetChunkSize(int bytes) { m_chunkSize = bytes; }
    int GetChunkSize() const { return m_chunkSize; }
    // Why the last upload failed, where that is known; empty otherwise (a cancel included).
    const QString &GetErrorText() const { return m_errorText; }
    // How long the connection may move no byte before the upload is given up.
    void SetStallTimeout(int seconds) { m_stallSeconds = seconds; }

    // May be set from another thread: the upload stops within a few hundredths of a second, also
    // while the content is out and the answer is awaited, and fails without an error text.
    std::atomic<bool> m_bCancel {false};

protected:
    // total is the length of the file content, not of the whole body.
    virtual void OnBegin(qint64 total);
    virtual bool OnProgress(qint64 sent, qint64 total); // false cancels the upload
    virtual void OnEnd(qint64 total);

private:
    enum class Phase
    {
        PartHeader,
        Content,
        Closing,
        Finished
    };
    // The file content: bytes in memory, or an open file read as the body goes out.
    struct Content
    {
        QByteArrayView data;
        QFile *file = nullptr;
        qint64 length = 0;
    };

    bool post(const QString &fileName, const QString &url, const Content &content, QByteArray &answer);
    static size_t onRead(char *buffer, size_t size, size_t count, void *self);
    static size_t onAnswer(char *data, size_t size, size_t count, void *self);
    CURLcode perform(CURL *curl);
    size_t fill(char *buffer, size_t room);
    size_t fillContent(char *buffer, size_t room);
    size_t copyFrom(QByteArrayView source, char *buffer, size_t room);
    void setErrorText(const QString &text);

    int m_chunkSize = kDefaultChunkSize;
    int m_stallSeconds;
    QString m_errorText;

    // The body being sent: the part header, the file content and the closing delimiter.
    QByteArray m_partHeader;
    Content m_content;
    Phase m_phase = Phase::Finished;
    qint64 m_position = 0; // within the current phase
    qint64 m_pieceEnd = 0;
    bool m_stopped = false; // cancelled, or the file failed: the transfer ends at the next call
    QByteArray *m_answer = nullptr;
};

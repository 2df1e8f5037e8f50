#pragma once

#include "httpaddress.h"
#include "securerefusal.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class CurlEasy;
class CurlPullReader;

// A one-request HTTP client: construct, add form arguments for a POST, Request(), then read the
// answer body once (whole with ReadAll or piece by piece with ReadStream), then Close() or
// destroy. One thread drives an instance; only m_bCancel may be set from another thread.
class CObHttpDown
{
public:
    struct CPostArg
    {
        QString name;
        QString value;
    };
    using CPostArgList = std::vector<CPostArg>;

    explicit CObHttpDown(const QString &agent);
    virtual ~CObHttpDown();
    CObHttpDown(const CObHttpDown &) = delete;
    CObHttpDown &operator=(const CObHttpDown &) = delete;

    void AddPostArg(const QString &name, const QString &value);

    // Sends a GET, or a form POST of the added arguments, to url as HttpAddress reads it, and
    // succeeds when the final answer (after redirections; from https, to https only) has a 2xx
    // status. The body is left unread. m_bCancel ends the connect and the wait for the answer too.
    bool Request(const QString &url, bool isGet);

    // Hooks for subclasses; returning false aborts the read.
    virtual bool OnProgress(qint64 total, qint64 current);
    virtual bool OnReceive(qint64 total, qint64 current, const char *data, int length);

    // The whole body in one buffer, followed by one 0 byte (QByteArray keeps it after size()).
    // The buffer starts at initialSize bytes and grows by growBy whenever less than chunkSize is
    // free; with notify, OnProgress(announced length, bytes so far) follows every chunk.
    virtual std::optional<QByteArray> ReadAll(int initialSize, int growBy, bool notify, int chunkSize);
    // The body chunk by chunk through OnReceive; true when it was read to its end. m_bCancel is
    // looked at before every chunk and while waiting for one.
    virtual bool ReadStream(int chunkSize);
    // Up to maxBytes of the body, waiting until that many have come or the body has ended: the
    // bytes given, 0 at the end, -1 on a failure or when m_bCancel was set. For readers that must
    // stop at a byte count of their own.
    qint64 ReadSome(char *data, qint64 maxBytes);
    // The whole body when it is at most maxBytes long; nothing on a failure, when m_bCancel was set
    // and for a longer answer, of which no more than maxBytes and one chunk are read.
    std::optional<QByteArray> ReadLimited(qint64 maxBytes);

    void Close();

    // After Request: the announced Content-Length (0 when none); after a complete read: the bytes read.
    qint64 GetContentLength() const { return m_contentLength; }
    // Whether the last Request failed because the connection could not be made secure.
    SecureRefusal Refusal() const { return m_refusal; }
    // Where the last Request went (or would have gone).
    const HttpAddress &GetAddress() const { return m_address; }

    // How long a transfer may move no byte before it is given up.
    void SetStallTimeout(int seconds) { m_stallSeconds = seconds; }
    // The limits of a small answer the program waits on before it can go on (CurlEasy's quick
    // ones): a service that does not answer is given up within seconds. Long transfers keep the
    // generous defaults.
    void SetQuickAnswerLimits();
    // Connects straight to the host, whatever proxy the environment names.
    void SetDirectConnection(bool direct) { m_direct = direct; }

    std::atomic<bool> m_bCancel {false};

private:
    bool prepare(bool isGet);
    QByteArray formBody() const;
    qint64 readChunk(char *data, qint64 maxBytes, const std::atomic<bool> &cancel);

    QString m_agent;
    HttpAddress m_address;
    qint64 m_contentLength = 0;
    CPostArgList m_args;
    QByteArray m_body;
    int m_stallSeconds;
    int m_connectSeconds;
    int m_wholeSeconds = 0;
    bool m_direct = false;
    SecureRefusal m_refusal = SecureRefusal::None;
    std::unique_ptr<CurlEasy> m_easy;
    std::unique_ptr<CurlPullReader> m_reader;
};

// GETs url with the agent "ObHttpDown" and returns the whole body, or nothing on any failure.
std::optional<QByteArray> FetchUrl(const QString &url);
// GETs url with agent under the quick limits and returns the whole body when it is at most
// maxBytes long; nothing on any failure and for a longer answer, of which no more than maxBytes and
// one chunk are read. refusal, when given, tells whether the connection could not be made secure.
std::optional<QByteArray> FetchLimited(
    const QString &url, const QString &agent, qint64 maxBytes, SecureRefusal *refusal = nullptr);

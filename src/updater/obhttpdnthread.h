#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class CObHttpDown;

// Downloads the update archive into a local file on a thread of its own and reports to its
// window through the queued signal Notified. The window reads Total() and Received() when it
// handles a notification, sets the stop flag, waits for the thread and only then deletes it.
class CObHttpDnThread final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CObHttpDnThread)

public:
    enum Notify : int
    {
        kConnected = 1, // the answer is in; Total() is its Content-Length, 0 when none
        kChunkWritten = 2,
        kComplete = 3,
        kFailed = 4,
    };

    // The address as this downloader reads it: only a leading "http://" (any letter case) is
    // known, and only in an address longer than that prefix.
    struct Address
    {
        QString host;
        int port = 80;
        QString object; // from the first "/" after the host, "/" when there is none
    };
    static Address ParseUrl(const QString &url);

    static constexpr const char *kAgentName = "ObInet";
    static constexpr int kDefaultChunkSize = 10240;

    // Reads at most maxBytes of the answer: an archive signed for that length needs no more, and
    // whatever a server sends beyond it is never read.
    CObHttpDnThread(const QString &url, const QString &localPath, qint64 maxBytes, qint64 userValue = 0,
        int chunkSize = kDefaultChunkSize);
    ~CObHttpDnThread() override; // stops and waits

    // How long the server may send nothing before the download fails; 0 keeps the HTTP client's.
    void SetStallTimeout(int seconds) { m_stallSeconds = seconds; }

    bool Start();
    void Stop(); // sets the stop flag; the thread ends after at most one more chunk
    void Wait();

    qint64 Total() const { return m_total; }
    qint64 Received() const { return m_received; }

signals:
    void Notified(int code, qint64 userValue);

private:
    void Run();
    bool Download();
    void Post(Notify code);

    QString m_url;
    QString m_localPath;
    qint64 m_maxBytes;
    qint64 m_userValue;
    int m_chunkSize;
    int m_stallSeconds = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<qint64> m_total {0};
    std::atomic<qint64> m_received {0};
    std::unique_ptr<CObHttpDown> m_http; // driven by the thread; Stop() only sets its cancel flag
    std::thread m_thread;
};

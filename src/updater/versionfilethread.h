#pragma once

#include "service/securerefusal.h"
#include "updater/versionfile.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>

class CObHttpDown;
class QThread;

// Reads the version file on a worker thread, up to kAttempts times, so that the window is shown
// and says which attempt it is on while a service that does not answer is waited on. Trying comes
// before each attempt and Finished once after the last; connect both queued and read the result
// once Finished came. A cancel breaks off a wait for the service, and nothing more is sent.
class CVersionFileThread final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVersionFileThread)

public:
    static constexpr int kAttempts = 3;
    static constexpr int kRetryWaitMs = 3;
    static constexpr const char *kAgentName = "LmUpdate";

    struct Result
    {
        std::optional<VersionFile> release; // none when no attempt read a usable file
        // The connection could not be made secure (a certificate that did not verify, no acceptable
        // TLS): not tried again.
        SecureRefusal refusal = SecureRefusal::None;
    };

    explicit CVersionFileThread(QObject *parent = nullptr);
    ~CVersionFileThread() override; // cancels and waits

    // stallSeconds: how long the service may send nothing; 0 keeps the HTTP client's quick limit
    // for small answers. False when the worker cannot start.
    bool Start(const QString &url, int stallSeconds = 0);
    void Cancel();
    void Wait();
    // Once Finished came.
    const Result &GetResult() const { return m_result; }

signals:
    void Trying(int attempt);
    void Finished();

private:
    void Run(const QString &url);
    std::optional<VersionFile> ReadOnce(const QString &url);

    std::unique_ptr<CObHttpDown> m_http;
    std::atomic<bool> m_cancel {false};
    Result m_result;
    std::unique_ptr<QThread> m_thread;
};

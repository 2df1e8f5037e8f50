#pragma once

#include "service/securerefusal.h"
#include "service/transferthread.h"

#include <QString>

// Downloads the update archive into a local file on a worker thread. Started tells that the
// answer is in (GetTotal() is its Content-Length, 0 when none), Progress that more bytes are
// written (GetCurrent()), Finished whether the whole archive came. At most maxBytes of the answer
// are read: an archive signed for that length needs no more, and whatever a server sends beyond
// it is never read. A cancel ends a connect or a wait for the server as well as the reading.
class CObHttpDnThread final : public CTransferThread
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CObHttpDnThread)

public:
    static constexpr const char *kAgentName = "ObInet";
    static constexpr int kChunkSize = 10240;

    explicit CObHttpDnThread(QObject *parent = nullptr);

    // stallSeconds: how long the server may send nothing before the download fails; 0 keeps the
    // HTTP client's limit. False when the worker cannot start.
    bool Start(const QString &url, const QString &localPath, qint64 maxBytes, int stallSeconds = 0);
    // Once the worker has ended: whether the download failed because the connection could not be
    // made secure.
    SecureRefusal Refusal() const;

private:
    class CDownload;
};

#pragma once

#include "securerefusal.h"
#include "transferthread.h"

#include <QString>

// Downloads one address into a local file on a worker thread. An answer that announces no length,
// or one of at most kMaxRefusedLength bytes, is no package: it fails without being read. One that
// announces more than kMaxPackageBytes fails without being read too, and no more than that is ever
// written, whatever the answer announced. A cancelled or failed download leaves what was written
// so far in the file.
class CDnThread final : public CTransferThread
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDnThread)

public:
    static constexpr int kChunkSize = 1024;
    static constexpr qint64 kMaxRefusedLength = 9;
    // The service takes no upload above 512 MiB (the package and the form around it), so no
    // package it hands out is larger.
    static constexpr qint64 kMaxPackageBytes = 512LL * 1024 * 1024;

    explicit CDnThread(QObject *parent = nullptr);

    // Opens localPath for writing (created, or emptied when it exists) and starts the worker; false
    // when the file cannot be opened or the worker cannot start.
    bool Start(const QString &url, const QString &localPath);
    // Once the worker has ended: whether the download failed because the connection could not be
    // made secure.
    SecureRefusal Refusal() const;
    // Once the worker has ended: the download failed because the package is larger than a package
    // can be.
    bool TooLarge() const;

private:
    class CDownload;
};

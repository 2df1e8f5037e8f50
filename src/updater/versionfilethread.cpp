/*
 * Fetches and parses the version file on a worker thread, with retries. Run fills m_result before
 * it emits Finished, and a run that sees the cancel ends without that signal, so after Cancel it
 * is Wait that tells when the worker is done.
 */
#include "updater/versionfilethread.h"

#include "service/obhttpdown.h"
#include "support/versions.h"

#include <QThread>

CVersionFileThread::CVersionFileThread(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<CObHttpDown>(QString::fromLatin1(kAgentName)))
{
    m_http->SetQuickAnswerLimits();
}

CVersionFileThread::~CVersionFileThread()
{
    // Cancelling first shortens the wait, and the wait must end before the members go, since Run
    // still uses them.
    Cancel();
    Wait();
}

bool CVersionFileThread::Start(const QString &url, int stallSeconds)
{
    if (stallSeconds > 0)
        m_http->SetStallTimeout(stallSeconds);
    m_thread.reset(QThread::create([this, url] { Run(url); }));
    m_thread->start();
    // A short run may already be over here, so finished counts as started too.
    if (m_thread->isRunning() || m_thread->isFinished())
        return true;
    m_thread.reset();
    return false;
}

void CVersionFileThread::Cancel()
{
    m_cancel = true;
    m_http->m_bCancel = true;
}

void CVersionFileThread::Wait()
{
    if (m_thread)
        m_thread->wait();
}

void CVersionFileThread::Run(const QString &url)
{
    for (int attempt = 1; attempt <= kAttempts && !m_cancel; ++attempt) {
        if (attempt > 1)
            QThread::msleep(kRetryWaitMs);
        emit Trying(attempt);
        m_result.release = ReadOnce(url);
        // A certificate that did not verify will not verify a moment later, nor will a server that
        // speaks no acceptable TLS learn it.
        m_result.refusal = m_result.release ? SecureRefusal::None : m_http->Refusal();
        if (m_result.release || m_result.refusal != SecureRefusal::None)
            break;
    }
    if (!m_cancel)
        emit Finished();
}

std::optional<VersionFile> CVersionFileThread::ReadOnce(const QString &url)
{
    std::optional<QByteArray> text;
    if (m_http->Request(url, true))
        text = m_http->ReadLimited(Versions::kMaxVersionFileBytes);
    // Closed after a failed request as well, before the next attempt reuses the same client.
    m_http->Close();
    return text ? VersionFile::Parse(*text) : std::nullopt;
}

/*
 * Runs the service program as a child process against a temporary data folder. Users are added by
 * separate short runs on that same folder and certificate options are only stored, so both come
 * before start(). start() learns the port from the first line the service prints, and the
 * addresses handed to tests are built from it. stop() also runs from the destructor, before the
 * members and with them the data folder go away.
 */
#include "referenceservice.h"

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 10000;

QString program()
{
    return QStringLiteral(LUMETRA_SERVICE_PROGRAM);
}

} // namespace

ReferenceService::~ReferenceService()
{
    stop();
}

bool ReferenceService::addUser(const QString &userId, const QString &password)
{
    QProcess adder;
    adder.start(program(), {QStringLiteral("--data"), dataFolder(), QStringLiteral("--add-user"), userId});
    // The password goes through standard input, and closing the channel tells the program that no
    // more follows.
    adder.write(password.toUtf8() + '\n');
    adder.closeWriteChannel();
    return adder.waitForFinished(kStartTimeoutMs) && adder.exitStatus() == QProcess::NormalExit
        && adder.exitCode() == 0;
}

void ReferenceService::useCertificate(const QString &certFile, const QString &keyFile)
{
    m_tlsOptions = {QStringLiteral("--cert"), certFile, QStringLiteral("--key"), keyFile};
}

bool ReferenceService::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that dies (a sanitizer's abort) takes the service with it: left running, it would
    // hold the test's output open and keep the test run waiting.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Port 0 leaves the choice to the service, so tests running side by side do not collide.
    m_process.start(program(),
        QStringList {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataFolder()}
            + m_tlsOptions);
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return false;
    // Output may arrive in pieces, so wait for a whole line; the timeout applies to each wait, not
    // to their sum.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartTimeoutMs))
            return false;
    }
    bool ok = false;
    m_port = m_process.readLine().trimmed().toInt(&ok);
    return ok && m_port > 0;
}

void ReferenceService::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Asked to end first, and killed only when it has not done so in time.
    if (!m_process.waitForFinished(kStopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
    }
}

QString ReferenceService::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString ReferenceService::origin() const
{
    return (m_tlsOptions.isEmpty() ? QStringLiteral("http://") : QStringLiteral("https://")) + host();
}

QString ReferenceService::url(const QString &target) const
{
    return origin() + target;
}

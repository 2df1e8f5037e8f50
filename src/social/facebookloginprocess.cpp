/*
 * Starts the login program as a child process, waits for its end in a nested event loop and turns
 * exit code and standard output into a login or nothing. Only a normal end with kLoggedIn and
 * output that reads back as a login gives one. kClosed gives nothing without a message; other
 * endings, and a failed start, are logged and shown to the seller.
 */
#include "social/facebookloginprocess.h"

#include "service/curleasy.h"
#include "skin/lmmessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <cstdio>

CFacebookLoginProcess::CFacebookLoginProcess(QWidget *parent, QString program)
    : m_parent(parent)
    , m_program(std::move(program))
{ }

QString CFacebookLoginProcess::DefaultProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(kProgramName);
}

std::optional<FacebookLogin> CFacebookLoginProcess::Run(const QString &loginAddress) const
{
    QProcess process;
    // The browser's own diagnostics go where the editor's go; the answer comes on standard output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A self-hosted service's authority is trusted there as it is here.
    QStringList arguments {loginAddress};
    if (const QByteArray authority = CurlEasy::ExtraCaFile(); !authority.isEmpty())
        arguments << QFile::decodeName(authority);
    process.start(m_program, arguments);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "LmEditor: cannot start the Facebook login program %s: %s\n", qUtf8Printable(m_program),
            qUtf8Printable(process.errorString()));
        LmMessage(m_parent, kCannotStartText.arg(m_program));
        return std::nullopt;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that has already ended emits finished no more, and the loop would then never quit.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // The exit code means something only after a normal exit; without this check a crash could
    // pass for kLoggedIn, which is 0.
    const bool ended = process.exitStatus() == QProcess::NormalExit;
    if (ended && process.exitCode() == kLoggedIn) {
        const FacebookLogin login = CFacebookClient::ReadLoginAnswer(process.readAllStandardOutput());
        // kLoggedIn without a login in the output falls through to the abnormal ending below.
        if (login.Found())
            return login;
    }
    if (ended && process.exitCode() == kClosed)
        return std::nullopt;
    std::fprintf(stderr, "LmEditor: the Facebook login program %s ended with status %d%s\n", qUtf8Printable(m_program),
        process.exitCode(), ended ? "" : " (crashed)");
    LmMessage(m_parent, kEndedAbnormallyText);
    return std::nullopt;
}

/*
 * Runs an httplib server on the loopback address. Both start() overloads bind the port on the
 * caller's thread, then listenAfterBind() starts a second thread that serves requests until stop()
 * ends and joins it.
 */
#include "localhttpserver.h"

#include <chrono>

LocalHttpServer::LocalHttpServer()
    : m_server(std::make_unique<httplib::Server>())
{ }

LocalHttpServer::LocalHttpServer(const QString &certFile, const QString &keyFile)
    : m_server(
        std::make_unique<httplib::SSLServer>(certFile.toLocal8Bit().constData(), keyFile.toLocal8Bit().constData()))
    , m_secure(true)
{ }

LocalHttpServer::~LocalHttpServer()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    stop();
}

bool LocalHttpServer::start()
{
    return m_server->is_valid() && listenAfterBind(m_server->bind_to_any_port("127.0.0.1"));
}

bool LocalHttpServer::start(int port)
{
    return m_server->is_valid() && listenAfterBind(m_server->bind_to_port("127.0.0.1", port) ? port : -1);
}

bool LocalHttpServer::listenAfterBind(int port)
{
    m_port = port;
    // A failed bind arrives here as -1, and no thread is started.
    if (m_port < 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Once start() returns true the server is running, so a test can send its first request at
    // once.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalHttpServer::stop()
{
    // Also true after an earlier stop(), so the destructor may follow one.
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

QString LocalHttpServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString LocalHttpServer::url(const QString &target) const
{
    return (m_secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host() + target;
}

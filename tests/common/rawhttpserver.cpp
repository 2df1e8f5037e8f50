/*
 * Runs a one-thread TCP server on the loopback address. start() binds and listens before launching
 * the thread, which takes one connection at a time, reads a request, records it and sends the
 * fixed answer. The mutex guards the recorded requests, which tests read while the thread runs;
 * the answer has no lock, so set it before start(). stop() raises an atomic flag that each wait
 * checks between short polls, then joins the thread.
 */
#include "rawhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 20;

// Waits for the socket to become readable, giving up when the server is stopping.
bool waitReadable(int socket, const std::atomic<bool> &stopping)
{
    pollfd entry {socket, POLLIN, 0};
    while (!stopping) {
        if (poll(&entry, 1, kPollMs) > 0)
            return true;
    }
    return false;
}

// Header names match in any case, and trimming drops the carriage return left by splitting at line
// feeds. Without the header the length is 0, so the request ends with its head.
qsizetype announcedLength(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

RawHttpServer::~RawHttpServer()
{
    stop();
}

void RawHttpServer::setAnswer(const QByteArray &bytes, bool holdOpen)
{
    m_answer = bytes;
    m_holdOpen = holdOpen;
}

bool RawHttpServer::start()
{
    m_stopping = false; // a server stopped before may serve again
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one, which getsockname() then reads back.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || listen(m_listener, 8) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void RawHttpServer::stop()
{
    // The thread must be gone before the listener is closed, as it still polls that descriptor.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
    m_listener = -1;
}

QString RawHttpServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString RawHttpServer::url(const QString &target) const
{
    return QStringLiteral("http://") + host() + target;
}

QList<QByteArray> RawHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QByteArray RawHttpServer::headOf(const QByteArray &request)
{
    return request.left(request.indexOf("\r\n\r\n") + 4);
}

QByteArray RawHttpServer::bodyOf(const QByteArray &request)
{
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}

void RawHttpServer::serve()
{
    while (waitReadable(m_listener, m_stopping)) {
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        handle(connection);
        close(connection);
    }
}

void RawHttpServer::handle(int connection)
{
    QByteArray request;
    qsizetype headEnd = -1;
    qsizetype wanted = -1;
    char buffer[65536];
    while (wanted < 0 || request.size() < wanted) {
        if (!waitReadable(connection, m_stopping))
            break;
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0)
            break;
        request.append(buffer, received);
        // A head of 60 bytes before the blank line with a Content-Length of 5 makes 60 + 4 + 5 =
        // 69 bytes wanted.
        if (headEnd < 0 && (headEnd = request.indexOf("\r\n\r\n")) >= 0)
            wanted = headEnd + 4 + announcedLength(request.left(headEnd));
    }
    // Recorded before answering, so a client that has the answer finds its request in requests().
    record(request);
    // MSG_NOSIGNAL keeps a client that has already hung up from killing the test with SIGPIPE.
    send(connection, m_answer.constData(), size_t(m_answer.size()), MSG_NOSIGNAL);
    // Holding on here also keeps later connections waiting, as this thread is the one that accepts
    // them.
    if (m_holdOpen) {
        while (!m_stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

void RawHttpServer::record(const QByteArray &request)
{
    std::lock_guard lock(m_mutex);
    m_requests.append(request);
}

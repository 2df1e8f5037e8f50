#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// A loopback server that speaks HTTP at the byte level, for what a regular server hides: the
// exact request as it arrived (header order, a multipart body unparsed) and answers a regular
// server would never give (no Content-Length, a body that stops half-way, no answer at all).
// Each connection's request (head and, by its Content-Length, body) is recorded, then the fixed
// answer is sent; the connection is closed after it, or held open until stop() when asked.
class RawHttpServer final
{
public:
    RawHttpServer() = default;
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer &) = delete;
    RawHttpServer &operator=(const RawHttpServer &) = delete;

    void setAnswer(const QByteArray &bytes, bool holdOpen = false);
    bool start();
    void stop();

    QString host() const; // "127.0.0.1:port"
    QString url(const QString &target) const;
    QList<QByteArray> requests() const; // as far as each arrived

    // A recorded request's head, up to and with the blank line, and the body after it.
    static QByteArray headOf(const QByteArray &request);
    static QByteArray bodyOf(const QByteArray &request);

private:
    void serve();
    void handle(int connection);
    void record(const QByteArray &request);

    int m_listener = -1;
    int m_port = -1;
    QByteArray m_answer;
    bool m_holdOpen = false;
    std::atomic<bool> m_stopping {false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
};

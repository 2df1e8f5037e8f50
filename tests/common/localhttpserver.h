#pragma once

#include <QString>

#include <httplib.h>
#include <memory>
#include <thread>

// An HTTP server on 127.0.0.1 and an ephemeral port, running on its own thread for one test.
// Register handlers on server() before start().
class LocalHttpServer final
{
public:
    LocalHttpServer();
    // Serves TLS with this certificate (PEM, chain) and its key.
    LocalHttpServer(const QString &certFile, const QString &keyFile);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    httplib::Server &server() { return *m_server; }

    bool start();
    // On a given port instead; false when it is taken.
    bool start(int port);
    void stop();

    int port() const { return m_port; }
    QString host() const; // "127.0.0.1:port"
    QString url(const QString &target) const; // "http://127.0.0.1:port" + target, "https://" over TLS

private:
    bool listenAfterBind(int port);

    std::unique_ptr<httplib::Server> m_server;
    bool m_secure = false;
    std::thread m_thread;
    int m_port = -1;
};

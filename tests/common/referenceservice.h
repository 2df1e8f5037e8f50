#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The built reference service, run for one test on 127.0.0.1 with a port of its own choosing and
// a fresh data folder (the demo user and the category tree are there from the start).
class ReferenceService final
{
public:
    static constexpr const char *kDemoUser = "demo";
    static constexpr const char *kDemoPassword = "demo1234";

    ReferenceService() = default;
    ~ReferenceService();
    ReferenceService(const ReferenceService &) = delete;
    ReferenceService &operator=(const ReferenceService &) = delete;

    // Adds a seller to the data folder; call before start().
    bool addUser(const QString &userId, const QString &password);
    // Serves over TLS with this certificate (PEM, chain) and its key; call before start().
    void useCertificate(const QString &certFile, const QString &keyFile);
    bool start();
    void stop();

    int port() const { return m_port; }
    QString host() const; // "127.0.0.1:port", the form the editor keeps
    QString origin() const; // "http://127.0.0.1:port", or "https://" over TLS
    QString url(const QString &target) const; // origin() + target
    QString dataFolder() const { return m_data.path(); }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    int m_port = -1;
    QStringList m_tlsOptions;
};

#pragma once

#include <QProcess>
#include <QString>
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
    bool start();
    void stop();

    int port() const { return m_port; }
    QString host() const; // "127.0.0.1:port", the form the editor keeps
    QString url(const QString &target) const; // "http://127.0.0.1:port" + target
    QString dataFolder() const { return m_data.path(); }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    int m_port = -1;
};

#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char *const kConfigHome = "XDG_CONFIG_HOME";
}

TestEnvironment::TestEnvironment()
    : m_previousConfigHome(qgetenv(kConfigHome))
    , m_hadConfigHome(qEnvironmentVariableIsSet(kConfigHome))
{
    QDir().mkpath(programFolder());
    QDir().mkpath(configFolder());
    qputenv(kConfigHome, configFolder().toLocal8Bit());
}

TestEnvironment::~TestEnvironment()
{
    if (m_hadConfigHome)
        qputenv(kConfigHome, m_previousConfigHome);
    else
        qunsetenv(kConfigHome);
}

QString TestEnvironment::programFolder() const
{
    return path(QStringLiteral("program"));
}

QString TestEnvironment::configFolder() const
{
    return path(QStringLiteral("config"));
}

QString TestEnvironment::path(const QString &relative) const
{
    return m_root.filePath(relative);
}

QString TestEnvironment::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return full;
}

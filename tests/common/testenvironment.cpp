/*
 * Points the XDG configuration and data variables at folders inside a temporary directory for as
 * long as the object lives, then puts the earlier values back. The variables belong to the whole
 * process, so create the object before any code under test looks up its folders.
 */
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const kConfigHome = "XDG_CONFIG_HOME";
const char *const kDataHome = "XDG_DATA_HOME";

// An unset variable and an empty one both read as an empty value, so the separate flag decides
// whether to set it again or remove it.
void restore(const char *name, bool wasSet, const QByteArray &value)
{
    if (wasSet)
        qputenv(name, value);
    else
        qunsetenv(name);
}

} // namespace

TestEnvironment::TestEnvironment()
    : m_previousConfigHome(qgetenv(kConfigHome))
    , m_hadConfigHome(qEnvironmentVariableIsSet(kConfigHome))
    , m_previousDataHome(qgetenv(kDataHome))
    , m_hadDataHome(qEnvironmentVariableIsSet(kDataHome))
{
    // The folders exist before the variables name them.
    QDir().mkpath(programFolder());
    QDir().mkpath(configFolder());
    QDir().mkpath(dataFolder());
    qputenv(kConfigHome, configFolder().toLocal8Bit());
    qputenv(kDataHome, dataFolder().toLocal8Bit());
}

TestEnvironment::~TestEnvironment()
{
    // This runs before the members are destroyed, so the variables stop naming the temporary
    // directory before it is removed.
    restore(kConfigHome, m_hadConfigHome, m_previousConfigHome);
    restore(kDataHome, m_hadDataHome, m_previousDataHome);
}

QString TestEnvironment::programFolder() const
{
    return path(QStringLiteral("program"));
}

QString TestEnvironment::configFolder() const
{
    return path(QStringLiteral("config"));
}

QString TestEnvironment::dataFolder() const
{
    return path(QStringLiteral("data"));
}

QString TestEnvironment::path(const QString &relative) const
{
    return m_root.filePath(relative);
}

QString TestEnvironment::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString full = path(relative);
    // Missing parent folders are made first, because opening a file does not create them.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return full;
}

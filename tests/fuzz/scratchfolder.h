#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// A folder for one run of a fuzz target, emptied between inputs so that no input sees another's
// files. Also the per-user configuration folder, so the settings store stays inside it.
class ScratchFolder final
{
public:
    ScratchFolder() { qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toLocal8Bit()); }

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // An empty folder of that name, whatever the last input left in it.
    QString fresh(const QString &relative) const
    {
        QDir folder(path(relative));
        folder.removeRecursively();
        QDir().mkpath(folder.path());
        return folder.path();
    }

    bool write(const QString &relative, const uint8_t *data, size_t size) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly)
            && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
    }

private:
    QTemporaryDir m_root;
};

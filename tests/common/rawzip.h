#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives written entry by entry with minizip, for archives the program's own writer never
// makes: any entry name as it stands, links and other Unix file types.
namespace RawZip {

struct Entry
{
    QString name; // stored exactly as given
    QByteArray data; // a link's target for a link
    quint32 unixMode = 0100644; // file type and permission bits
};

constexpr quint32 kFile = 0100644;
constexpr quint32 kProgram = 0100755;
constexpr quint32 kLink = 0120777;
constexpr quint32 kFolder = 0040755;

bool Write(const QString &path, const QList<Entry> &entries);

} // namespace RawZip

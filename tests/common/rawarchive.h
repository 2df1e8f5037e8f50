#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

// A zip archive written the way another program might, straight through minizip, so that tests
// of the editor's own zip code do not depend on it: entry names exactly as given (raw bytes),
// deflated, and, where asked, the Unix file types and permissions the program's own writer never
// records (links, devices).
namespace RawArchive {

constexpr quint32 kFile = 0100644;
constexpr quint32 kProgram = 0100755;
constexpr quint32 kLink = 0120777;
constexpr quint32 kFolder = 0040755;

struct Entry
{
    QByteArray name;
    QByteArray data; // a link's target for a link
    quint32 unixMode = 0; // file type and permission bits; 0 records none
};
using Entries = QList<Entry>;

struct Options
{
    QDateTime dated {QDate(2020, 1, 1), QTime(12, 0)}; // every entry's date
    const char *password = nullptr; // encrypts the entries when given
};

bool Write(const QString &path, const Entries &entries, const Options &options = {});

} // namespace RawArchive

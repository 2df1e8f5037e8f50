#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

// A zip archive written the way another program might, straight through minizip, so that tests
// of the editor's own zip code do not depend on it: entry names exactly as given (raw bytes),
// deflated.
namespace RawArchive {

using Entries = QList<std::pair<QByteArray, QByteArray>>; // raw entry name, content

struct Options
{
    QDateTime dated {QDate(2020, 1, 1), QTime(12, 0)}; // every entry's date
    const char *password = nullptr; // encrypts the entries when given
};

bool Write(const QString &path, const Entries &entries, const Options &options = {});

} // namespace RawArchive

#pragma once

#include "rawarchive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A real product package for tests that talk to the service: the product XML "<itemID>.lmd" and,
// per photograph, small JPEG pictures under the names the editor gives them.
struct PackageFixture
{
    QString itemId;
    QString title;
    QStringList categoryPaths; // "level 1|level 2|level 3"
    char tempSave = 'Y'; // Y public, N private, T temporary; 0 writes no save options
    int photographs = 1;
    RawArchive::Entries ahead; // what a hostile archive puts before the package's own entries

    QByteArray productXml() const;
    // Writes the zip archive; false when it cannot be written.
    bool write(const QString &path) const;
};

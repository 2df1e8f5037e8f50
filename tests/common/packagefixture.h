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
    // The archive's entries: ahead, the XML, then each photograph's pictures.
    RawArchive::Entries entries() const;
    // The entry of a photograph's picture of the given kind ("lmi" the main one), numbered from 1.
    QByteArray pictureName(int number, const char *kind) const;
    // Writes the zip archive; false when it cannot be written.
    bool write(const QString &path) const;
};

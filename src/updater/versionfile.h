#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the version file announces in its section "LmEditor": the published version, where its
// archive is, and the signature that vouches for exactly that archive ("Size" bytes whose SHA-256,
// length and version number the maker signed; "Signature" in hexadecimal). The editor reads only
// "Version"; the other keys are the updater's.
struct VersionFile
{
    QByteArray version; // as written
    QString url;
    qint64 signedSize = -1; // -1 when the file names none that can be read
    QByteArray signature; // 64 bytes, or empty when the file names none that can be read

    // Usable only when both "Version" and "URL" are non-empty.
    static std::optional<VersionFile> Parse(const QByteArray &text);

    // The published version as Versions::Leading reads it.
    qint64 VersionNumber() const;
};

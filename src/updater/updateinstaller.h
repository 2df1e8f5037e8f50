#pragma once

#include <QString>

struct VersionFile;

// Installs a downloaded update archive over the program folder, all or nothing. The archive is
// first checked whole: the maker's signature for its size and version, no going back below the
// installed version, and only plain files and folders with names that stay inside the folder.
// Then it is unpacked into a staging folder beside the programs, and only when all of it unpacked
// do the files take their places; a file that cannot be placed puts back every one placed before.
class CUpdateInstaller final
{
public:
    struct Check
    {
        qint64 announcedSize = 0; // the download's Content-Length, 0 when none was announced
        qint64 installedVersion = 0;
        QByteArray publicKey;
    };

    explicit CUpdateInstaller(const QString &programFolder);

    // The archive is the signed one, of the signed length as announced, and no older than installed.
    static bool IsAcceptable(const QString &archive, const VersionFile &release, const Check &check);
    // Entry names: relative, "/" between folders, no empty, "." or ".." part, no "\" or drive.
    static bool IsPlainEntryName(const QString &name);

    bool Install(const QString &archive);

private:
    bool HasOnlyPlainEntries(const QString &archive) const;
    bool Unpack(const QString &archive, const QString &staging) const;
    bool PutInPlace(const QString &staging);

    QString m_folder;
};

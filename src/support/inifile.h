#pragma once

#include <QString>

// Reads a value of section "Setup" (the service host "WebSite", the extra certificate authority
// "CAFile") of an INI file on disk with the rules of
// a profile-file reader: 8-bit text in the Korean code page, names compared without regard to
// case, the value trimmed of blanks and of one pair of enclosing quotes. An empty value is a
// value; a missing file, section or key is not.
class CObIniFile final
{
public:
    void setPath(const QString &path) { m_path = path; }
    const QString &path() const { return m_path; }

    // True and the value when the key is present, false and an empty result when it is absent.
    bool GetString(QString &result) const;
    // The same for another key of the section.
    bool GetSetupValue(const QString &key, QString &result) const;
    // The extra certificate authority "CAFile" as a full path, a relative one read in folder (the
    // program's); empty when none is named.
    QString GetCaFile(const QString &folder) const;

    static constexpr qsizetype kMaxValueChars = 2047;

private:
    QString m_path;
};

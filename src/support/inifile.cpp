/*
 * Scans the file afresh on each look-up and stops at the first match, so nothing is cached between
 * calls; the other look-ups go through GetSetupValue.
 */
#include "inifile.h"

#include "textcodec.h"

#include <QDir>
#include <QFile>

namespace {

QString unquoted(const QString &value)
{
    // A lone quote is both first and last character; the size check leaves it alone.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

bool CObIniFile::GetString(QString &result) const
{
    return GetSetupValue(QStringLiteral("WebSite"), result);
}

bool CObIniFile::GetSetupValue(const QString &key, QString &result) const
{
    result.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    bool inSetup = false;
    while (!file.atEnd()) {
        // 8-bit text in the Korean code page; its second bytes never look like "[", "]" or "=".
        const QString line = TextCodec::fromUserCodePage(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Another header, or one without "]" (close is -1), ends the section; a later Setup
            // header resumes it.
            inSetup = close > 0 && line.mid(1, close - 1).trimmed().compare(u"Setup", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSetup || equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // Only the first "=" splits, so "key=a=b" gives "a=b"; blanks inside the quotes stay.
        result = unquoted(line.mid(equals + 1).trimmed()).left(kMaxValueChars);
        return true;
    }
    return false;
}

QString CObIniFile::GetCaFile(const QString &folder) const
{
    QString caFile;
    // An empty value would otherwise resolve to the folder itself.
    if (!GetSetupValue(QStringLiteral("CAFile"), caFile) || caFile.isEmpty())
        return {};
    return QDir(folder).absoluteFilePath(caFile);
}

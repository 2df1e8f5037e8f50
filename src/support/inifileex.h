#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// One key/value pair of an INI section. Texts are the file's own 8-bit bytes.
struct CObIniValue
{
    QByteArray key;
    QByteArray value;
};

struct CObIniSection
{
    QByteArray name;
    QList<CObIniValue> values; // in file order; duplicates kept, look-ups see the first
};

// Parses INI text held in memory, such as the version file fetched from the service.
// Malformed lines are skipped; parsing never fails.
class CObIniFileEx final
{
public:
    // Appends the sections and pairs found in text to those already held.
    void ParseBuffer(const QByteArray &text);

    // The first matching section, then its first matching key; names ignore ASCII case.
    std::optional<QByteArray> GetValue(const QByteArray &section, const QByteArray &key) const;

    const QList<CObIniSection> &sections() const { return m_sections; }

private:
    void parseLine(QByteArray line);

    QList<CObIniSection> m_sections;
    bool m_hasSection = false; // pairs before the first header are dropped
};

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One key of the per-user settings store, opened by path. Reads of a closed key find nothing and
// writes to it fail; no failure is ever shown to the user.
class CObRegConfig
{
public:
    CObRegConfig() = default;
    virtual ~CObRegConfig();
    CObRegConfig(const CObRegConfig &) = delete;
    CObRegConfig &operator=(const CObRegConfig &) = delete;

    // Closes any open key and opens path; when it is missing and create is set, creates it.
    bool OpenKey(const QString &path, bool create);
    void Close();
    bool IsOpen() const { return m_open; }
    const QString &KeyPath() const { return m_path; }

    // The names of the key's values, as stored.
    QStringList ValueNames() const;

    // A text value, ending at its first zero character and cut at 512 characters.
    std::optional<QString> ReadString(const QString &name) const;
    bool WriteString(const QString &name, const QString &value);

    std::optional<qint32> ReadNumber(const QString &name) const;
    bool WriteNumber(const QString &name, qint32 value);

    // Texts protected for the current user: never stored in clear. A value that cannot be
    // unprotected (another user's, or damaged) reads as absent.
    std::optional<QString> ReadProtectedString(const QString &name) const;
    bool WriteProtectedString(const QString &name, const QString &value);

    static constexpr qsizetype kMaxStringChars = 512;

private:
    std::optional<QJsonValue> readValue(const QString &name) const;
    bool writeValue(const QString &name, const QJsonValue &value);

    QString m_path;
    bool m_open = false;
};

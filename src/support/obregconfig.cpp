/*
 * Stands in for registry keys with a JSON settings file. Each key is one member of the root
 * object, named by its whole path rather than nested by its parts, and its values are the members
 * of that object. An instance holds just the path and an open flag: reads load the settings again,
 * and writes change them inside SettingsFile::update. While the flag is off, reads give nothing
 * and writes fail.
 */
#include "obregconfig.h"

#include "secretbox.h"
#include "settingsfile.h"

namespace {

const QString kProtected = QStringLiteral("protected");

} // namespace

CObRegConfig::~CObRegConfig()
{
    Close();
}

bool CObRegConfig::OpenKey(const QString &path, bool create)
{
    Close();
    m_path = path;
    if (!SettingsFile::findName(SettingsFile::load(), path).isEmpty()) {
        m_open = true;
    } else if (create) {
        // The name is looked up again inside the update, as the key may have appeared since the
        // load above; inserting blindly could replace its values with an empty object.
        m_open = SettingsFile::update([&path](QJsonObject &root) {
            if (SettingsFile::findName(root, path).isEmpty())
                root.insert(path, QJsonObject());
            return true;
        });
    }
    return m_open;
}

void CObRegConfig::Close()
{
    m_open = false;
}

std::optional<QJsonValue> CObRegConfig::readValue(const QString &name) const
{
    if (!m_open)
        return std::nullopt;
    const QJsonObject root = SettingsFile::load();
    // A key deleted since it was opened reads as an empty object, so its values are simply absent.
    const QJsonObject key = root.value(SettingsFile::findName(root, m_path)).toObject();
    const QString found = SettingsFile::findName(key, name);
    if (found.isEmpty())
        return std::nullopt;
    return key.value(found);
}

bool CObRegConfig::writeValue(const QString &name, const QJsonValue &value)
{
    if (!m_open)
        return false;
    return SettingsFile::update([&](QJsonObject &root) {
        QString keyName = SettingsFile::findName(root, m_path);
        if (keyName.isEmpty())
            keyName = m_path; // deleted behind our back: recreate it, as an open registry key would hold
        QJsonObject key = root.value(keyName).toObject();
        // A value already there keeps its stored spelling; the name passed in is used just for a
        // new one.
        const QString existing = SettingsFile::findName(key, name);
        key.remove(existing);
        key.insert(existing.isEmpty() ? name : existing, value);
        // toObject gave a copy, so the changed key has to be put back into the root.
        root.insert(keyName, key);
        return true;
    });
}

QStringList CObRegConfig::ValueNames() const
{
    if (!m_open)
        return {};
    const QJsonObject root = SettingsFile::load();
    return root.value(SettingsFile::findName(root, m_path)).toObject().keys();
}

// Text is not converted from other types: a stored number gives nothing. What is returned ends
// before the first zero character, so "ab", a zero and "cd" read as "ab".
std::optional<QString> CObRegConfig::ReadString(const QString &name) const
{
    const auto value = readValue(name);
    if (!value || !value->isString())
        return std::nullopt;
    QString text = value->toString().left(kMaxStringChars);
    if (const qsizetype zero = text.indexOf(QChar(0)); zero >= 0)
        text.truncate(zero);
    return text;
}

bool CObRegConfig::WriteString(const QString &name, const QString &value)
{
    return writeValue(name, value);
}

std::optional<qint32> CObRegConfig::ReadNumber(const QString &name) const
{
    const auto value = readValue(name);
    if (!value || !value->isDouble())
        return std::nullopt;
    return qint32(value->toInteger());
}

bool CObRegConfig::WriteNumber(const QString &name, qint32 value)
{
    return writeValue(name, value);
}

// An empty result means an empty password was stored; nothing means the value is absent, of
// another type or could not be unsealed.
std::optional<QString> CObRegConfig::ReadProtectedString(const QString &name) const
{
    const auto value = readValue(name);
    if (!value || !value->isObject())
        return std::nullopt;
    const QByteArray sealed = QByteArray::fromBase64(value->toObject().value(kProtected).toString().toLatin1());
    if (sealed.isEmpty())
        return QString(); // an empty password is stored as an empty value
    const auto plain = SecretBox::unprotect(sealed, SettingsFile::secretPath());
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

bool CObRegConfig::WriteProtectedString(const QString &name, const QString &value)
{
    QByteArray sealed;
    if (!value.isEmpty()) {
        sealed = SecretBox::protect(value.toUtf8(), SettingsFile::secretPath());
        // Must return before writing: empty sealed bytes stand for an empty password, so a failed
        // sealing would replace the stored one with that.
        if (sealed.isEmpty())
            return false;
    }
    // Base64 because JSON has no type for raw bytes. The wrapping object keeps ReadString from
    // returning the sealed text as an ordinary string.
    return writeValue(name, QJsonObject {{kProtected, QString::fromLatin1(sealed.toBase64())}});
}

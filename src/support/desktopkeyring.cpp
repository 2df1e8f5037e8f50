#include "desktopkeyring.h"

// GLib names a structure member "signals", which Qt's headers turn into a keyword.
#undef signals
#include <libsecret/secret.h>

namespace DesktopKeyring {

namespace {

// Every secret of the editor carries the name of the setting it stands for.
const SecretSchema kSchema = {"org.lumetra.LmEditor.Setting", SECRET_SCHEMA_NONE,
    {{"setting", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}, 0, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr};

const gchar *kLabel = "Lumetra LmEditor";

// A session without a bus fails in libsecret with an error; it is the same as no keyring.
bool succeeded(gboolean done, GError *error)
{
    if (error)
        g_error_free(error);
    return done && !error;
}

} // namespace

std::optional<QString> Read(const QString &name)
{
    GError *error = nullptr;
    const QByteArray key = name.toUtf8();
    gchar *secret = secret_password_lookup_sync(&kSchema, nullptr, &error, "setting", key.constData(), nullptr);
    if (error)
        g_error_free(error);
    if (!secret)
        return std::nullopt;
    const QString text = QString::fromUtf8(secret);
    secret_password_free(secret);
    return text;
}

bool Write(const QString &name, const QString &secret)
{
    GError *error = nullptr;
    const QByteArray key = name.toUtf8();
    const QByteArray value = secret.toUtf8();
    const gboolean done = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, kLabel, value.constData(),
        nullptr, &error, "setting", key.constData(), nullptr);
    return succeeded(done, error);
}

bool Remove(const QString &name)
{
    GError *error = nullptr;
    const QByteArray key = name.toUtf8();
    // Nothing to forget is no failure: clear reports false then without an error.
    secret_password_clear_sync(&kSchema, nullptr, &error, "setting", key.constData(), nullptr);
    return succeeded(TRUE, error);
}

} // namespace DesktopKeyring

#include "social/facebooksettings.h"

#include "social/facebookdefaults.h"
#include "support/inifileex.h"
#include "support/textcodec.h"

#include <QFile>

namespace {

const QByteArray kSection = QByteArrayLiteral("Facebook");

// The INI text is in the user's code page, as the rest of the file: a caption may be Korean.
void override(const CObIniFileEx &ini, const char *key, QString &value)
{
    if (const std::optional<QByteArray> found = ini.GetValue(kSection, key))
        value = TextCodec::fromUserCodePage(*found);
}

QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

FacebookSettings FacebookSettings::BuiltIn()
{
    return {QString::fromLatin1(FacebookDefaults::kAppId), QString::fromLatin1(FacebookDefaults::kLoginSuccessPage),
        QString::fromLatin1(FacebookDefaults::kWebBase), QString::fromLatin1(FacebookDefaults::kGraphBase),
        QString::fromLatin1(FacebookDefaults::kLookupBase), QString::fromLatin1(FacebookDefaults::kCaption)};
}

FacebookSettings FacebookSettings::Read(const QString &iniPath)
{
    FacebookSettings settings = BuiltIn();
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    CObIniFileEx ini;
    // A last line without a line break still counts in a settings file.
    ini.ParseBuffer(file.readAll() + '\n');
    override(ini, "AppId", settings.appId);
    override(ini, "LoginSuccessPage", settings.loginSuccessPage);
    override(ini, "WebBase", settings.webBase);
    override(ini, "GraphBase", settings.graphBase);
    override(ini, "LookupBase", settings.lookupBase);
    override(ini, "Caption", settings.caption);
    for (QString *base : {&settings.webBase, &settings.graphBase, &settings.lookupBase})
        *base = withoutTrailingSlash(*base);
    return settings;
}

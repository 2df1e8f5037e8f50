// Makes the maker's update key pair and publishes signed updates for the reference service:
//
//   lm_release keygen NAME
//       writes NAME.secret (readable by you only; keep it off any repository) and NAME.public,
//       and prints the public key to configure with -DLUMETRA_UPDATE_PUBLIC_KEY=...
//   lm_release pack INSTALL-TREE VERSION SECRET-KEY-FILE DATA-FOLDER [ARCHIVE-URL]
//       zips the installed program folder INSTALL-TREE (cmake --install BUILD --component program
//       --prefix INSTALL-TREE), signs it for VERSION and writes DATA-FOLDER/updates/lumetra-VERSION.zip
//       and DATA-FOLDER/version_user.ini; ARCHIVE-URL defaults to http://{host}/updates/lumetra-VERSION.zip
#include "releasepack.h"
#include "updater/updatesignature.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: lm_release keygen NAME\n"
        "       lm_release pack INSTALL-TREE VERSION SECRET-KEY-FILE DATA-FOLDER [ARCHIVE-URL]\n");
    return 2;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "lm_release: %s\n", qUtf8Printable(message));
    return 1;
}

int keygen(const QString &name)
{
    const ReleasePack::KeyPair pair = ReleasePack::GenerateKeyPair();
    if (pair.secretKey.isEmpty() || !ReleasePack::WriteKeyFile(name + QStringLiteral(".secret"), pair.secretKey, true)
        || !ReleasePack::WriteKeyFile(name + QStringLiteral(".public"), pair.publicKey, false))
        return fail(QStringLiteral("cannot write the key pair %1.secret and %1.public").arg(name));
    std::printf("%s\n", pair.publicKey.toHex().constData());
    return 0;
}

int pack(const QStringList &args)
{
    const QByteArray version = args[1].toLatin1();
    const std::optional<QByteArray> secretKey = ReleasePack::ReadKeyFile(args[2], UpdateSignature::kSecretKeyBytes);
    if (!secretKey)
        return fail(QStringLiteral("%1 holds no secret key").arg(args[2]));
    const QString url = args.size() > 4 ? args[4] : ReleasePack::DefaultArchiveUrl(version);
    QString error;
    if (!ReleasePack::Publish(args[0], version, *secretKey, args[3], url, error))
        return fail(error);
    std::printf("published version %s at %s\n", version.constData(), qUtf8Printable(url));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("keygen"))
        return keygen(args[1]);
    if ((args.size() == 5 || args.size() == 6) && args[0] == QLatin1String("pack"))
        return pack(args.mid(1));
    return usage();
}

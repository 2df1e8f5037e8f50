// Writes the fuzz targets' seed corpus into the folder given (tests/fuzz/corpus): the reference
// service's real answers, a real package as the service hands it out, settings written by the
// settings store, and photographs as phones and image programs write them.
#include "annotationbuilders.h"
#include "camerafixtures.h"
#include "hostilepackages.h"
#include "packagefixture.h"
#include "profilefixtures.h"
#include "rawarchive.h"
#include "referenceservice.h"
#include "service/loginkey.h"
#include "service/obhttpfileup.h"
#include "service/serviceget.h"
#include "service/serviceurls.h"
#include "support/lmreg.h"
#include "support/settingsfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each function below builds the seeds of one or more targets and passes the bytes to seed(),
// which files them as target/name under this folder. main() sets the folder, points the settings
// store at a temporary one and starts the reference service before it calls them. They are joined
// by &&, so the first failure skips the rest and turns the exit code to 1, while seeds already
// written stay.
QDir g_corpus;

// Refuses empty bytes: a failed request, file read or image encoding reaches this point as an
// empty array, and so fails the run instead of leaving an empty seed. An existing seed of the same
// name is overwritten.
bool seed(const QString &target, const QString &name, const QByteArray &bytes)
{
    g_corpus.mkpath(target);
    QFile file(g_corpus.filePath(target + QLatin1Char('/') + name));
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An unreadable file gives an empty array, which seed() turns into a failure, so callers need no
// check of their own.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two variants of an XML seed, each the size of a large real input: one nested far past any reader's
// depth inside the element that starts with opening, and one of many sibling elements there.
bool deepAndWide(const QString &target, const QByteArray &xml, const QByteArray &opening)
{
    // Makes 300000 x 7 = 2.1 million bytes for the deep variant and 300000 x 8 = 2.4 million for
    // the wide one.
    constexpr int kCount = 300000;
    // Points just behind the opening tag. When the tag is missing, indexOf() gives -1 and the sum
    // is one less than the tag's length (7 for "<Result>"), which the check before the seeds
    // catches.
    const qsizetype at = xml.indexOf(opening) + opening.size();
    const QByteArray deep = QByteArray("<a>").repeated(kCount) + QByteArray("</a>").repeated(kCount);
    const QByteArray wide = QByteArray("<a>x</a>").repeated(kCount);
    // insert() changes the array it is called on, so each variant starts from its own copy of xml.
    return at >= opening.size() && seed(target, QStringLiteral("deep"), QByteArray(xml).insert(at, deep))
        && seed(target, QStringLiteral("wide"), QByteArray(xml).insert(at, wide));
}

// The order matters: the login answer supplies the PnsCd that the product key, the upload, the
// categories and the item list are asked with, and the key answer supplies the package's ItemId.
bool serviceAnswers(const QString &host, const QString &workFolder)
{
    const QString user = QString::fromLatin1(ReferenceService::kDemoUser);
    const QString password = QString::fromLatin1(ReferenceService::kDemoPassword);
    const QString loginKey = ServiceApi::LoginKey(user, password);
    const QByteArray login = ServiceApi::ServiceGet(ServiceUrls::Login(host, user, loginKey)).value_or(QByteArray());
    // Takes the text between the first <PnsCd> and the next angle bracket; without that tag the
    // result is empty.
    const QString pnsCd
        = QString::fromUtf8(login).section(QStringLiteral("<PnsCd>"), 1).section(QLatin1Char('<'), 0, 0);
    const QByteArray key
        = ServiceApi::ServiceGet(ServiceUrls::ProductKey(host, user, pnsCd, loginKey)).value_or(QByteArray());

    // The title holds an ampersand and angle brackets, so the XML has characters that need
    // escaping.
    PackageFixture package;
    package.itemId = QString::fromUtf8(key).section(QStringLiteral("<ItemId>"), 1).section(QLatin1Char('<'), 0, 0);
    package.title = QStringLiteral("원목 탁자 & <의자>");
    package.categoryPaths = {QStringLiteral("가구/인테리어|거실가구|탁자")};
    package.photographs = 2;
    const QString archive = workFolder + QStringLiteral("/upload.zip");
    QByteArray uploaded;
    CObHttpFileUp uploader;
    const bool upload = package.write(archive)
        && uploader.UploadFile(
            ServiceUrls::UploadFileName(user, pnsCd, loginKey), archive, ServiceUrls::PackageUpload(host), uploaded);

    const auto get = [](const QString &url) { return ServiceApi::ServiceGet(url).value_or(QByteArray()); };
    // Evaluated left to right, so nothing is seeded unless the upload went through, and the item
    // list is requested after it.
    return upload && seed(QStringLiteral("fuzz_serviceanswers"), QStringLiteral("login"), login)
        && seed(QStringLiteral("fuzz_serviceanswers"), QStringLiteral("login-refused"),
            get(ServiceUrls::Login(host, user, ServiceApi::LoginKey(user, QStringLiteral("wrong")))))
        && seed(QStringLiteral("fuzz_serviceanswers"), QStringLiteral("productkey"), key)
        && seed(QStringLiteral("fuzz_serviceanswers"), QStringLiteral("categories"),
            get(ServiceUrls::Categories(host, QStringLiteral("0"), pnsCd)))
        && seed(QStringLiteral("fuzz_serviceanswers"), QStringLiteral("itemlist"),
            get(ServiceUrls::ItemList(host, 1, pnsCd, QString(), ServiceUrls::kAllUseTypes)))
        && seed(QStringLiteral("fuzz_serviceanswers"), QStringLiteral("upload"), uploaded)
        && deepAndWide(QStringLiteral("fuzz_serviceanswers"), login, "<Result>");
}

// One archive seeds both targets. The id has to stay 42, since fuzz_package asks ReadPackage for
// that product.
bool package(const QString &workFolder)
{
    PackageFixture package;
    package.itemId = QStringLiteral("42");
    package.title = QStringLiteral("Leather bag");
    package.categoryPaths = {QStringLiteral("패션의류|여성의류|원피스"), QStringLiteral("잡화|가방|숄더백")};
    package.photographs = 2;
    const QString archive = workFolder + QStringLiteral("/42.zip");
    return package.write(archive) && seed(QStringLiteral("fuzz_package"), QStringLiteral("42.zip"), fileBytes(archive))
        && seed(QStringLiteral("fuzz_unzip"), QStringLiteral("42.zip"), fileBytes(archive));
}

// Archives the service never writes, each refused or passed over in its own way: a disk filler
// split into entries too small to be judged one by one, a name given twice, names this system
// cannot create ahead of a good product, a product XML that is not UTF-8, and the product package
// changed as HostilePackages lists.
bool hostileArchives(const QString &workFolder)
{
    // All cases share this path, so each archive must be read back before the next one is written.
    const QString archive = workFolder + QStringLiteral("/hostile.zip");
    const auto seedArchive = [&](const QString &target, const QString &name, const RawArchive::Entries &entries) {
        return RawArchive::Write(archive, entries) && seed(target, name, fileBytes(archive));
    };
    // For cases that concern both the unpacking and the product reader; seedArchive serves a
    // single target.
    const auto seedPackage = [&](const QString &name, const PackageFixture &package) {
        return package.write(archive) && seed(QStringLiteral("fuzz_package"), name, fileBytes(archive))
            && seed(QStringLiteral("fuzz_unzip"), name, fileBytes(archive));
    };
    RawArchive::Entries split;
    // 40 entries of 1 MiB each, 42_0.lmi to 42_39.lmi, unpack to 40 MiB together.
    for (int i = 0; i < 40; ++i)
        split.append({"42_" + QByteArray::number(i) + ".lmi", QByteArray(1024 * 1024, '\0')});

    PackageFixture product;
    product.itemId = QStringLiteral("42");
    // The é is what makes the Latin-1 case work: two bytes in UTF-8 (C3 A9) but the single byte E9
    // in Latin-1. With a plain ASCII title the replacement further down would change nothing.
    product.title = QStringLiteral("caf\u00e9");
    product.photographs = 1;
    // Each variant is a copy of the good product with one thing changed, so product itself must
    // stay as it is.
    PackageFixture twice = product;
    twice.ahead = {{"42.lmd", product.productXml()}};
    PackageFixture uncreatable = product;
    // A name of 300 bytes is over the 255 that common Linux file systems allow.
    uncreatable.ahead = {{QByteArray(300, 'n'), "x"}, {"C:", "x"}};
    PackageFixture notUtf8 = product;
    // The archive made from this XML holds 42.lmd alone, so the product must not list photographs.
    notUtf8.photographs = 0;
    const QByteArray latin1Xml = notUtf8.productXml().replace(product.title.toUtf8(), product.title.toLatin1());

    // seedArchive leaves its archive on disk, so the second seed reads the same bytes again
    // without another write.
    for (const HostilePackages::Case &hostile : HostilePackages::From(product)) {
        const QString name = QString::fromLatin1(hostile.name);
        if (!seedArchive(QStringLiteral("fuzz_package"), name, hostile.entries)
            || !seed(QStringLiteral("fuzz_unzip"), name, fileBytes(archive)))
            return false;
    }
    return seedArchive(QStringLiteral("fuzz_unzip"), QStringLiteral("split.zip"), split)
        && seedPackage(QStringLiteral("duplicate-name.zip"), twice)
        && seedPackage(QStringLiteral("uncreatable-names.zip"), uncreatable)
        && seedArchive(QStringLiteral("fuzz_package"), QStringLiteral("not-utf8.zip"), {{"42.lmd", latin1Xml}});
}

bool annotations()
{
    // Awkward content on purpose: a line break, the ]]> that would end a CDATA section, fractional
    // coordinates and a comment with no text.
    CDrMgr list;
    addComment(list, 120.5, 80, QStringLiteral("손잡이 길이 12 cm\r\n]]> 그대로"));
    addLine(list, QLineF(10, 20, 300.25, 20), 0x00FF00, 5);
    addComment(list, 0, 0, QString());
    // The same <item> wrapper that fuzz_annotationxml puts around its own output. deepAndWide
    // below fails unless the written XML contains <list>.
    const QString item = QStringLiteral("<item>") + list.WriteCommentXml() + QStringLiteral("</item>");
    return seed(QStringLiteral("fuzz_annotationxml"), QStringLiteral("item.xml"), item.toUtf8())
        && deepAndWide(QStringLiteral("fuzz_annotationxml"), item.toUtf8(), "<list>");
}

// Writes through the real settings store, then copies its file. main() must have redirected
// XDG_CONFIG_HOME first, or this would overwrite the settings of whoever runs the program.
bool settings()
{
    CLmReg reg;
    return reg.OpenAppKey() && reg.WriteString(QStringLiteral("UserID"), QStringLiteral("demo"))
        && reg.WriteProtectedString(QStringLiteral("UserPW"), QStringLiteral("demo1234"))
        && reg.WritePixelPerMilli(3.613693, 3.613693) && reg.WriteMonitorInch(24)
        && reg.WriteNumber(QStringLiteral("AppVersion"), 1209250)
        && seed(QStringLiteral("fuzz_settings"), QStringLiteral("settings.json"), fileBytes(SettingsFile::path()));
}

bool iniFiles()
{
    // Two styles of INI text: CRLF with bare values, and LF with a comment line, spaces around the
    // equals sign, a quoted value and a second section. fuzz_inifile gives every input to both
    // readers, whatever the seed's name.
    return seed(QStringLiteral("fuzz_inifile"), QStringLiteral("version_user.ini"),
               "[LmEditor]\r\nVersion=1209251\r\nURL=http://127.0.0.1:8080/updates/lumetra-1209251.zip\r\n")
        && seed(QStringLiteral("fuzz_inifile"), QStringLiteral("LmEditor.ini"),
            "; service host\n[Setup]\nWebSite = \"127.0.0.1:8080\"\n\n[Other]\nKey=value\n");
}

bool updates(const QString &workFolder)
{
    const QString archive = workFolder + QStringLiteral("/update.zip");
    // Read as hex, the 128 letters come to 64 bytes, the only length besides empty that
    // fuzz_versionfile lets pass.
    return seed(QStringLiteral("fuzz_versionfile"), QStringLiteral("version_user.ini"),
               "[LmEditor]\r\nVersion=1209260\r\nURL=http://127.0.0.1:8080/updates/lumetra-1209260.zip\r\n"
               "Size=20401692\r\nSignature="
                   + QByteArray(128, 'a') + "\r\n")
        && RawArchive::Write(archive,
            {{"LmEditor", "the new editor", RawArchive::kProgram},
                {"LmUpdate_new", "the new updater", RawArchive::kProgram}, {"docs/", {}, RawArchive::kFolder},
                {"docs/readme.txt", "read me", RawArchive::kFile}})
        && seed(QStringLiteral("fuzz_updatearchive"), QStringLiteral("update.zip"), fileBytes(archive));
}

// The result of save() is not looked at: a format Qt has no writer for leaves the array empty, and
// seed() then reports the failure.
QByteArray encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Small, so that the fuzzer spends its time in the headers and the decoders' paths, not in pixels.
bool photographs()
{
    QImage picture(32, 24, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Paints the left half and leaves the right half transparent, so the WebP seed has real alpha.
    // The painter is a temporary and ends with this statement, before the picture is converted.
    QPainter(&picture).fillRect(0, 0, 16, 24, QColor(200, 60, 50));
    QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    const QString target = QStringLiteral("fuzz_photoimport");
    const bool plain = seed(target, QStringLiteral("turned.jpg"),
                           CameraFixtures::WithExif(encoded(opaque, "jpeg"), CameraFixtures::ExifBlock(6, true)))
        && seed(target, QStringLiteral("clear.webp"), encoded(picture, "webp"))
        && seed(target, QStringLiteral("plain.bmp"), encoded(opaque, "bmp"))
        && seed(target, QStringLiteral("phone.heic"),
            CameraFixtures::Heic(opaque, QColorSpace(QColorSpace::DisplayP3).iccProfile()));
    // Each profile goes with a matching pixel layout, CMYK ink with the press profile and one grey
    // channel with the grey one.
    const bool profiled
        = seed(target, QStringLiteral("print.jpg"),
              ProfileFixtures::WithProfile(
                  ProfileFixtures::InkJpeg(opaque, ProfileFixtures::InkStorage::Cmyk), ProfileFixtures::PressProfile()))
        && seed(target, QStringLiteral("scan.jpg"),
            ProfileFixtures::WithProfile(
                encoded(opaque.convertToFormat(QImage::Format_Grayscale8), "jpeg"), ProfileFixtures::GreyProfile()));
    // Only tags the picture, without converting its pixels. It comes last because every later
    // encoding of opaque would carry the Adobe RGB tag too.
    opaque.setColorSpace(QColorSpace::AdobeRgb);
    return plain && profiled && seed(target, QStringLiteral("adobe.png"), encoded(opaque, "png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_corpus = QDir(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    // Has to come before settings() opens the store. The folder, and the settings in it, go when
    // work is destroyed; service is declared later and so ends first.
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit());
    ReferenceService service;
    const bool written = service.start() && serviceAnswers(service.host(), work.path()) && package(work.path())
        && hostileArchives(work.path()) && annotations() && settings() && updates(work.path()) && iniFiles()
        && photographs();
    std::fprintf(written ? stdout : stderr, written ? "seeds written\n" : "the seeds could not be written\n");
    return written ? 0 : 1;
}

/*
 * Checks what saving a product leaves behind: the files in its work folder and the entries of the
 * zip archive made from them. A test adds photographs to a fresh product, writes the package
 * files, zips them, and then compares names, pixel sizes or exact bytes with values it works out
 * itself. The zip step takes the files the write step left, so the two run in that order, and the
 * failure tests call them apart. The product and its environment are shared through two members
 * that are rebuilt for every test function and every data row.
 */
#include "camerafixtures.h"
#include "package/obunzip.h"
#include "package/packagepictures.h"
#include "package/packagewriter.h"
#include "package/productxml.h"
#include "photos.h"
#include "product/openproduct.h"
#include "profilefixtures.h"
#include "support/imageservices.h"
#include "support/photoimport.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <initializer_list>
#include <iterator>
#include <unzip.h>

namespace {

// Names every file of the package, as in 20240615001_0001.lmt, so the literal names in the tests
// below must change along with it.
const QString kItemId = QStringLiteral("20240615001");
const TrueSize::ScreenScale kUncalibrated {};
// With 3.613 in both directions, three times true size comes to 10.839 screen pixels per
// millimetre. The measured cases below turn on that figure: a photograph holding fewer pixels per
// millimetre is not downscaled.
const TrueSize::ScreenScale kCalibrated {3.613, 3.613};

// A file that cannot be opened yields a marker instead of an empty array, so it cannot pass for a
// file that is merely empty, nor match the bytes of an encoded picture.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Encodes through Qt's own JPEG writer so that a test can compare whole files byte for byte. A
// quality of -1 asks for the encoder's default; otherwise the range is 0 to 100.
QByteArray jpeg(const QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "jpeg", quality);
    return bytes;
}

// One archive entry as the zip directory describes it. The method is the zip compression number,
// and both sizes are in bytes.
struct EntryInfo
{
    QString name;
    int method = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
};

// The entries as the archive's own directory lists them.
QList<EntryInfo> entriesOf(const QString &archive)
{
    QList<EntryInfo> entries;
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    // An archive that cannot be opened starts the loop at the end-of-list code, so the result is
    // an empty list. Any other code than UNZ_OK, including a read error part of the way, also ends
    // the walk.
    for (int found = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; found == UNZ_OK;
         found = unzGoToNextFile(zip)) {
        unz_file_info64 info {};
        // Zeroed so that the name is terminated whatever is copied in. The names made here have 20
        // characters at most, far below the 256 available.
        char name[256] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        entries.append({QString::fromUtf8(name), int(info.compression_method), qint64(info.compressed_size),
            qint64(info.uncompressed_size)});
    }
    // The handle belongs to this function and is closed only if opening gave one.
    if (zip)
        unzClose(zip);
    return entries;
}

} // namespace

class TestPackageFiles final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and for a data-driven test
    // around each row, so no files or measurements carry over from one row to the next.
    void init();
    void cleanup();
    void archiveHoldsTheEntriesInOrder();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must stay in step.
    void derivedPictureSizes_data();
    void derivedPictureSizes();
    void picturesAreEncodedFromTheWorkingCopy();
    void everyPictureIsWhatOnePhotographAtATimeMakes();
    void listPictureIsNeverEnlargedFromASmallerCopy();
    void aCroppedPhotographIsSavedAsItIsNow_data();
    void aCroppedPhotographIsSavedAsItIsNow();
    void aSaveWithoutDownscaleDropsTheOldCopy();
    void aFailedPictureStopsTheSave_data();
    void aFailedPictureStopsTheSave();
    void aFailedArchiveIsDeleted();
    void noUploadedFileCarriesCameraData();
    void noPictureCarriesAProfileButSrgbs();

private:
    // Gives a path in the product's work folder, where both the package files and the archive are
    // put.
    QString workFile(const QString &name) const { return QDir(m_product->WorkFolder()).filePath(name); }
    QString picture(int number, const char *extension) const;
    void addPhotograph(const QString &name, QSize size);
    bool save(const TrueSize::ScreenScale &screen);

    // Declared before the product so that, even without cleanup, members are destroyed in reverse
    // order and the product goes before the environment that holds its folder.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<COpenProduct> m_product;
};

void TestPackageFiles::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The work folder lies inside the environment's program folder, so the environment has to
    // exist first.
    m_product = std::make_unique<COpenProduct>(QDir(m_env->programFolder()).filePath(QStringLiteral("__temp__")));
    m_product->Header().itemID = kItemId;
}

void TestPackageFiles::cleanup()
{
    // The reverse of init: the product is let go while the environment around its work folder
    // still stands.
    m_product.reset();
    m_env.reset();
}

// Pads the number to four decimal digits, so picture(1, "lmt") gives 20240615001_0001.lmt in the
// work folder. Numbers start at 1, while the product's image list starts at 0.
QString TestPackageFiles::picture(int number, const char *extension) const
{
    return workFile(QStringLiteral("%1_%2.%3").arg(kItemId).arg(number, 4, 10, QLatin1Char('0')).arg(extension));
}

// A failed QVERIFY returns from this helper only. The calling test is marked as failed but runs
// on, so a later check may fail as a consequence of the first.
void TestPackageFiles::addPhotograph(const QString &name, QSize size)
{
    const QString path = m_env->path(QStringLiteral("photos/") + name);
    QVERIFY(WritePhoto(path, size.width(), size.height()));
    QVERIFY(m_product->AddImageFile(path));
}

// Stops at the first step that fails: if the package files cannot be written, no archive is
// attempted. The tests that need the two results apart call the steps directly.
bool TestPackageFiles::save(const TrueSize::ScreenScale &screen)
{
    return ProductPackage::WritePackageFiles(*m_product, screen)
        && ProductPackage::ZipPackage(*m_product, workFile(kItemId + QStringLiteral(".zip")));
}

void TestPackageFiles::archiveHoldsTheEntriesInOrder()
{
    addPhotograph(QStringLiteral("wide.jpg"), QSize(4000, 1000)); // downscaled on an uncalibrated screen
    addPhotograph(QStringLiteral("middle.jpg"), QSize(640, 480));
    addPhotograph(QStringLiteral("small.png"), QSize(300, 200));
    QVERIFY(save(kUncalibrated));

    const QList<EntryInfo> entries = entriesOf(workFile(kItemId + QStringLiteral(".zip")));
    QStringList names;
    for (const EntryInfo &entry : entries)
        names << entry.name;
    // The XML comes first, then each photograph's pictures in the fixed order lmi, lmt, lmu, lmv,
    // li1. Only the 4000 pixel wide photograph is over the limit of 2048, so only number 0001 has
    // a li1: 1 + 5 + 4 + 4 = 14 entries.
    const QStringList expected = {
        "20240615001.lmd",
        "20240615001_0001.lmi",
        "20240615001_0001.lmt",
        "20240615001_0001.lmu",
        "20240615001_0001.lmv",
        "20240615001_0001.li1",
        "20240615001_0002.lmi",
        "20240615001_0002.lmt",
        "20240615001_0002.lmu",
        "20240615001_0002.lmv",
        "20240615001_0003.lmi",
        "20240615001_0003.lmt",
        "20240615001_0003.lmu",
        "20240615001_0003.lmv",
    };
    // Comparing the whole lists settles count and order together, and ensures there is a first
    // entry for the checks that follow.
    QCOMPARE(names, expected);

    // The XML, as written, deflated; the JPEG pictures deflated too, in stored blocks.
    const QByteArray xml = readFile(workFile(QStringLiteral("20240615001.lmd")));
    // The XML depends on the screen scale, so the expected text is produced with the same scale as
    // the save.
    QCOMPARE(xml, ProductPackage::WriteProductXml(*m_product, kUncalibrated).toUtf8());
    QVERIFY(xml.startsWith("<?xml"));
    QCOMPARE(entries.first().method, Z_DEFLATED);
    QVERIFY(entries.first().compressedSize < entries.first().size);
    for (const EntryInfo &entry : entries.mid(1)) {
        QCOMPARE(entry.method, Z_DEFLATED);
        // A stored block copies its data unchanged behind a few header bytes, so the entry cannot
        // come out smaller than its picture even though its method says deflate.
        QVERIFY(entry.compressedSize >= entry.size);
    }

    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(workFile(kItemId + QStringLiteral(".zip"))));
    QVERIFY(unzip.ExtractAll(m_env->path(QStringLiteral("unpacked"))));
    // The main picture is called _sav.jpg in the work folder and .lmi in the archive. Unpacking it
    // and comparing bytes shows that only the name differs.
    QCOMPARE(readFile(m_env->path(QStringLiteral("unpacked/20240615001_0002.lmi"))),
        readFile(workFile(QStringLiteral("20240615001_0002_sav.jpg"))));
}

void TestPackageFiles::derivedPictureSizes_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("pixelsPerMm"); // 0: not measured
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<QSize>("list");
    QTest::addColumn<QSize>("small");
    QTest::addColumn<QSize>("downscaled"); // empty: none

    // Fitted sizes keep the proportions and drop the fraction: a width of 46 gives 46 x 1000 /
    // 4000 = 11.5, hence 11. The downscaled copy uses 2048 / 4000 = 0.512, and 1000 x 0.512 = 512.
    QTest::newRow("wide, uncalibrated: scale 0.512")
        << QSize(4000, 1000) << false << 0.0 << QSize(140, 35) << QSize(192, 48) << QSize(46, 11) << QSize(2048, 512);
    // At 3000 pixels this one is wider than 2048, yet it stays whole because its 10 pixels per
    // millimetre are below the 10.839 that three times true size needs on this screen.
    QTest::newRow("measured at 10 px/mm, calibrated: kept whole")
        << QSize(3000, 2000) << true << 10.0 << QSize(140, 93) << QSize(192, 128) << QSize(46, 30) << QSize();
    QTest::newRow("uncalibrated, small enough")
        << QSize(1500, 1000) << false << 0.0 << QSize(140, 93) << QSize(192, 128) << QSize(46, 30) << QSize();
    // Here the height is what counts: 2048 / 4096 = 0.5. The small picture is likewise bound by a
    // height of 75, and 75 x 1024 / 4096 = 18.75 becomes 18. A calibrated screen alone changes
    // nothing without a measurement.
    QTest::newRow("tall, calibrated, unmeasured: scale 0.5")
        << QSize(1024, 4096) << true << 0.0 << QSize(35, 140) << QSize(192, 768) << QSize(18, 75) << QSize(512, 2048);
    // The three fitted pictures grow to fill their boxes, as 192 x 80 / 100 = 153.6 gives 153, but
    // no downscaled copy is made.
    QTest::newRow("tiny: fitted pictures are enlarged")
        << QSize(100, 80) << false << 0.0 << QSize(140, 112) << QSize(192, 153) << QSize(46, 36) << QSize();
}

void TestPackageFiles::derivedPictureSizes()
{
    QFETCH(QSize, photo);
    QFETCH(bool, calibrated);
    QFETCH(double, pixelsPerMm);
    QFETCH(QSize, thumbnail);
    QFETCH(QSize, list);
    QFETCH(QSize, small);
    QFETCH(QSize, downscaled);
    addPhotograph(QStringLiteral("photo.jpg"), photo);
    if (pixelsPerMm > 0) {
        CImgFile &image = m_product->Images().GetAt(0);
        // A line of 300 pixels is given the length that yields the wanted density: for 10 pixels
        // per millimetre, 300 / 10 = 30 mm. It has to be set before the save, which reads it from
        // the record.
        image.measurement = Measurement::FromPackage(QLineF(0, 0, 300, 0), 300 / pixelsPerMm);
    }
    QVERIFY(save(calibrated ? kCalibrated : kUncalibrated));

    QCOMPARE(QImageReader(workFile(QStringLiteral("20240615001_0001_sav.jpg"))).size(), photo);
    // The reader does not know these suffixes and finds the format from the content. A file that
    // is absent gives an invalid size, so it fails the comparison.
    QCOMPARE(QImageReader(picture(1, "lmt")).size(), thumbnail);
    QCOMPARE(QImageReader(picture(1, "lmu")).size(), list);
    QCOMPARE(QImageReader(picture(1, "lmv")).size(), small);
    // Checks both directions: the copy must exist when a size is expected and must be absent when
    // the column is an empty QSize.
    QCOMPARE(QFile::exists(picture(1, "li1")), !downscaled.isEmpty());
    if (!downscaled.isEmpty())
        QCOMPARE(QImageReader(picture(1, "li1")).size(), downscaled);
}

// The main picture is the working copy at quality 95, the thumbnail the record's own at the
// encoder's default quality.
void TestPackageFiles::picturesAreEncodedFromTheWorkingCopy()
{
    addPhotograph(QStringLiteral("one.jpg"), QSize(800, 600));
    addPhotograph(QStringLiteral("two.png"), QSize(500, 700));
    QVERIFY(save(kUncalibrated));
    for (int i = 0; i < 2; ++i) {
        const CImgFile &image = m_product->Images().GetAt(i);
        const QImage working(image.workingPath);
        QVERIFY(!working.isNull());
        // The literal 000 in front of the number makes four digits only while there are at most
        // nine photographs.
        QVERIFY(readFile(workFile(QStringLiteral("20240615001_000%1_sav.jpg").arg(i + 1))) == jpeg(working, 95));
        QVERIFY(readFile(picture(i + 1, "lmt")) == jpeg(image.thumbnail, -1));
    }
}

// The pictures are made on three threads, photographs overlapping, into memory reused from one
// photograph and one save to the next: each file must be what decoding that one photograph and
// making its pictures one after another, each from the smallest copy that covers it, gives.
void TestPackageFiles::everyPictureIsWhatOnePhotographAtATimeMakes()
{
    // Equal sizes in a row allow a buffer to be used again as it is, while 1200 x 900 and 3000 x
    // 1500 ask for a smaller and a larger one. Pixels left from a neighbour would change the bytes
    // of a file.
    const QList<QSize> sizes {{2600, 1800}, {2600, 1800}, {1200, 900}, {3000, 1500}, {2600, 1800}};
    for (int i = 0; i < sizes.size(); ++i)
        addPhotograph(QStringLiteral("photo%1.jpg").arg(i), sizes[i]);
    // The size passed in is already fitted, so the aspect ratio is ignored here; fitting again
    // could round to a different pixel count.
    const auto scaled = [](const QImage &picture, QSize size) {
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // Picks the first picture at least as large as the target in both directions, skipping null
    // ones, and falls back to the last. For a 2600 x 1800 photograph the small picture comes from
    // the 192 wide list picture, and the list picture from the 2048 wide copy. The pointers must
    // run from smallest to largest.
    const auto covering = [](QSize size, std::initializer_list<const QImage *> smallestFirst) {
        for (const QImage *picture : smallestFirst) {
            if (!picture->isNull() && picture->width() >= size.width() && picture->height() >= size.height())
                return *picture;
        }
        return **std::prev(smallestFirst.end());
    };
    // The second round saves the same photographs over the first round's files, so memory kept
    // from one save to the next must leave no mark either.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(save(kUncalibrated));
        for (int i = 0; i < sizes.size(); ++i) {
            const CImgFile &image = m_product->Images().GetAt(i);
            // Scaling and encoding work on the pixel format they are given, so the copy is brought
            // to the format the package code uses before bytes are compared.
            const QImage working = QImage(image.workingPath).convertToFormat(ImageServices::kPhotoFormat);
            const TrueSize::Downscale downscale = ProductPackage::SaveDownscale(image, kUncalibrated);
            // Left null when no downscale is needed, which makes the selection above pass over it.
            const QImage downscaled = downscale.needed ? scaled(working,
                                          ImageServices::fittedSize(working.size(),
                                              CPackagePictures::DownscaledBox(working.size(), downscale.scale)))
                                                       : QImage();
            const QImage list = scaled(covering(ImageServices::fittedSize(working.size(), CPackagePictures::kListBox),
                                           {&downscaled, &working}),
                ImageServices::fittedSize(working.size(), CPackagePictures::kListBox));
            const QSize smallSize = ImageServices::fittedSize(working.size(), CPackagePictures::kSmallBox);
            const QImage small = scaled(covering(smallSize, {&list, &downscaled, &working}), smallSize);
            const int number = i + 1;
            QVERIFY(readFile(workFile(QStringLiteral("20240615001_000%1_sav.jpg").arg(number))) == jpeg(working, 95));
            QCOMPARE(QFile::exists(picture(number, "li1")), downscale.needed);
            if (downscale.needed)
                QVERIFY(readFile(picture(number, "li1")) == jpeg(downscaled, -1));
            QVERIFY(readFile(picture(number, "lmu")) == jpeg(list, -1));
            QVERIFY(readFile(picture(number, "lmv")) == jpeg(small, -1));
            QVERIFY(readFile(picture(number, "lmt")) == jpeg(image.thumbnail, -1));
        }
    }
    // Guards the choice of sizes: 1200 wide must need no copy and 2600 wide must need one, or the
    // loop would have exercised just one of the two paths.
    QCOMPARE(ProductPackage::SaveDownscale(m_product->Images().GetAt(2), kUncalibrated).needed, false);
    QCOMPARE(ProductPackage::SaveDownscale(m_product->Images().GetAt(0), kUncalibrated).needed, true);
}

// A tall photograph measured finely gets a downscaled copy (87 x 870) narrower than its list
// picture (102 x 1024); the list picture is scaled from the photograph itself, not enlarged from
// that copy.
void TestPackageFiles::listPictureIsNeverEnlargedFromASmallerCopy()
{
    const QString path = m_env->path(QStringLiteral("photos/tall.png"));
    QImage photo(400, 4000, QImage::Format_RGB32);
    photo.fill(Qt::white);
    {
        // The painter lives in its own scope so that painting has ended before the image is saved.
        QPainter painter(&photo); // stripes that a detour through a smaller copy blurs
        // Stripes of 8 pixels shrink to about 2 in a picture 102 wide, and to under 2 in the 87
        // wide copy, so detail lost in that copy shows clearly after enlarging.
        for (int x = 0; x < photo.width(); x += 16)
            painter.fillRect(x, 0, 8, photo.height(), Qt::black);
    }
    QVERIFY(QDir().mkpath(QFileInfo(path).path()) && photo.save(path));
    QVERIFY(m_product->AddImageFile(path));
    CImgFile &image = m_product->Images().GetAt(0);
    // 300 pixels over 6 mm are 50 pixels per millimetre. Three times true size needs 10.839, a
    // scale of about 0.217, and 400 x 0.217 is about 87 pixels.
    image.measurement = Measurement::FromPackage(QLineF(0, 0, 300, 0), 6);
    QVERIFY(save(kCalibrated));

    QCOMPARE(QImageReader(picture(1, "li1")).size(), QSize(87, 870));
    const QImage list(picture(1, "lmu"));
    QCOMPARE(list.size(), QSize(102, 1024));
    const QImage direct = photo.scaled(list.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage enlarged
        = QImage(picture(1, "li1")).scaled(list.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The list picture has been through JPEG, so it cannot be expected to equal the direct scaling
    // exactly. It has to be more than twice as close to it as the enlarged copy is.
    QVERIFY(MeanDifference(list, direct) < MeanDifference(enlarged, direct) / 2);
}

// The first crop, 1680 wide, is under 2048 and gets no resize line. The second gives 2048 / 4199 =
// 0.4877 to four places; 4199 x 0.4877 = 2047.85 and 2000 x 0.4877 = 975.4, which leads to the
// 2047 x 975 copy.
void TestPackageFiles::aCroppedPhotographIsSavedAsItIsNow_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("cropped");
    QTest::addColumn<QString>("resizeLine"); // empty: not downscaled
    QTest::addColumn<QSize>("downscaled"); // empty: none

    // Recorded at 2560 pixels wide it would have been saved at 0.8 with an enlarged 2048 x 974 copy.
    QTest::newRow("cropped below the limit: kept whole")
        << QSize(2560, 1217) << QSize(1680, 1217) << QString() << QSize();
    // Recorded at 6000 pixels wide it would have been saved at 2048 / 6000 = 0.3413.
    QTest::newRow("cropped, still above the limit: scaled from its new width")
        << QSize(6000, 3000) << QSize(4199, 2000) << "\t\t\t<resize no=\"1\" scale=\"0.4877\"/>\r\n"
        << QSize(2047, 975);
}

// A crop is saved over the working copy: the package is made from that picture, so its downscale
// follows the picture's size now, not the one recorded when the photograph was added.
void TestPackageFiles::aCroppedPhotographIsSavedAsItIsNow()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, cropped);
    QFETCH(QString, resizeLine);
    QFETCH(QSize, downscaled);
    addPhotograph(QStringLiteral("photo.jpg"), photo);
    // StoreCanvas is not told which photograph it stores, so the current one has to be chosen
    // first.
    m_product->SetCurrentImage(0);
    // A default QPoint is the origin, so the crop keeps the top left corner and cuts from the
    // right and the bottom.
    const QImage crop = QImage(m_product->Images().GetAt(0).workingPath).copy(QRect(QPoint(), cropped));
    QVERIFY(m_product->StoreCanvas(CDrMgr(), &crop));
    QVERIFY(save(kUncalibrated));

    const QString xml = QString::fromUtf8(readFile(workFile(QStringLiteral("20240615001.lmd"))));
    // Both list tags are part of the searched text, so a missing, different or additional resize
    // line makes the match fail. The whole XML is printed in that case.
    QVERIFY2(
        xml.contains(QStringLiteral("\t\t<resize_list>\r\n") + resizeLine + QStringLiteral("\t\t</resize_list>\r\n")),
        qPrintable(xml));
    QCOMPARE(QImageReader(workFile(QStringLiteral("20240615001_0001_sav.jpg"))).size(), cropped);
    QCOMPARE(QFile::exists(picture(1, "li1")), !downscaled.isEmpty());
    if (!downscaled.isEmpty())
        QCOMPARE(QImageReader(picture(1, "li1")).size(), downscaled);
}

void TestPackageFiles::aSaveWithoutDownscaleDropsTheOldCopy()
{
    addPhotograph(QStringLiteral("wide.jpg"), QSize(4000, 1000));
    QVERIFY(save(kUncalibrated));
    QVERIFY(QFile::exists(picture(1, "li1")));

    // Measured at 2 pixels per millimetre, three times its true size is far wider than itself.
    CImgFile &image = m_product->Images().GetAt(0);
    // 300 pixels over 150 mm are 2 per millimetre, and 10.839 / 2 is about 5.4 times the
    // photograph's own size, so the 4000 pixels are kept.
    image.measurement = Measurement::FromPackage(QLineF(0, 0, 300, 0), 150);
    QVERIFY(save(kCalibrated));
    // The first save left this file in the same work folder; the second has to remove it, not
    // merely refrain from writing it.
    QVERIFY(!QFile::exists(picture(1, "li1")));
    for (const EntryInfo &entry : entriesOf(workFile(kItemId + QStringLiteral(".zip"))))
        QVERIFY2(!entry.name.endsWith(QLatin1String(".li1")), qPrintable(entry.name));
}

void TestPackageFiles::aFailedPictureStopsTheSave_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("working copy gone") << "working copy gone";
    QTest::newRow("list picture cannot be written") << "list picture cannot be written";
    QTest::newRow("no thumbnail") << "no thumbnail";
}

void TestPackageFiles::aFailedPictureStopsTheSave()
{
    // The text selects the fault below. A row whose text matches none of the branches would break
    // nothing, and the test would fail because the save succeeds.
    QFETCH(QString, fault);
    addPhotograph(QStringLiteral("one.jpg"), QSize(320, 240));
    addPhotograph(QStringLiteral("two.jpg"), QSize(320, 240));
    addPhotograph(QStringLiteral("three.jpg"), QSize(320, 240));
    // The fault sits in the middle of three photographs, so there is sound work both before and
    // after it. The reference changes the product's own record.
    CImgFile &second = m_product->Images().GetAt(1);
    if (fault == QLatin1String("working copy gone"))
        QVERIFY(QFile::remove(second.workingPath));
    if (fault == QLatin1String("list picture cannot be written"))
        QVERIFY(QDir().mkpath(picture(2, "lmu")));
    if (fault == QLatin1String("no thumbnail"))
        second.thumbnail = QImage();

    QVERIFY(!ProductPackage::WritePackageFiles(*m_product, kUncalibrated));
    // The XML must not exist after a failed save, and the list picture of the photograph behind
    // the broken one must be missing too.
    QVERIFY(!QFile::exists(workFile(QStringLiteral("20240615001.lmd"))));
    QVERIFY(!QFile::exists(picture(3, "lmu")));
}

void TestPackageFiles::aFailedArchiveIsDeleted()
{
    addPhotograph(QStringLiteral("one.jpg"), QSize(320, 240));
    addPhotograph(QStringLiteral("two.jpg"), QSize(320, 240));
    QVERIFY(ProductPackage::WritePackageFiles(*m_product, kUncalibrated));
    // The second photograph's small picture is the last entry in the archive's order, so
    // everything ahead of it is still there to be added when the gap is met.
    QVERIFY(QFile::remove(picture(2, "lmv")));
    const QString archive = workFile(kItemId + QStringLiteral(".zip"));
    QVERIFY(!ProductPackage::ZipPackage(*m_product, archive));
    QVERIFY(!QFile::exists(archive));
    // Here the archive's folder does not exist, so the failure comes from creating the file rather
    // than from reading a picture.
    QVERIFY(!ProductPackage::ZipPackage(*m_product, m_env->path(QStringLiteral("missing/folder/x.zip"))));
}

// Phone photographs carry the maker and the position where they were taken; neither may leave the
// machine. One comes in upright and is copied into the product as it is, one is turned on its way
// in; the archive is the one that is uploaded.
void TestPackageFiles::noUploadedFileCarriesCameraData()
{
    const QByteArray photo = jpeg(MakePhoto(640, 480), 92);
    // In Exif, orientation 1 is upright and 6 needs a quarter turn, which covers the copied and
    // the re-encoded way in.
    for (const int orientation : {1, 6}) {
        const QString path = m_env->writeFile(QStringLiteral("photos/position%1.jpg").arg(orientation),
            CameraFixtures::WithExif(photo, CameraFixtures::ExifBlock(orientation, true)));
        const auto imported = PhotoImport::ImportPhoto(path, m_env->path(QStringLiteral("imported")));
        QVERIFY(std::holds_alternative<PhotoImport::ImportedPhoto>(imported));
        QVERIFY(m_product->AddImageFile(std::get<PhotoImport::ImportedPhoto>(imported).workingPath));
    }
    // Shows that the position really is in the first working copy. Without this, its absence from
    // the archive would prove nothing about the save.
    QVERIFY(readFile(m_product->Images().GetAt(0).workingPath).contains(CameraFixtures::LatitudeBytes()));
    QVERIFY(save(kUncalibrated));

    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(workFile(kItemId + QStringLiteral(".zip"))));
    const QString unpacked = m_env->path(QStringLiteral("unpacked"));
    QVERIFY(unzip.ExtractAll(unpacked));
    const QStringList entries = QDir(unpacked).entryList(QDir::Files);
    // One XML file and four pictures for each of the two photographs. At 640 pixels wide neither
    // gets a downscaled copy.
    QCOMPARE(entries.size(), 1 + 2 * 4);
    for (const QString &entry : entries) {
        const QByteArray bytes = readFile(QDir(unpacked).filePath(entry));
        // Searches the raw bytes of the unpacked files, the XML included, because text inside a
        // compressed entry would not be found in the archive itself.
        QVERIFY2(!bytes.contains("Exif") && !bytes.contains(CameraFixtures::kMaker)
                && !bytes.contains(CameraFixtures::LatitudeBytes()),
            qPrintable(entry));
    }
    // The second photograph was turned from 640 x 480, so its sides must have changed places:
    // dropping the orientation tag must not lay it on its side again.
    QCOMPARE(QImageReader(QDir(unpacked).filePath(kItemId + QStringLiteral("_0002.lmi"))).size(), QSize(480, 640));
}

// Photographs from print and scanning carry a CMYK or grey profile; the package's pictures are in
// sRGB, and a profile of anything else in them would make colour-managed viewers misread or refuse
// them. The main pictures also stay the size of their pixels, not of a press profile.
void TestPackageFiles::noPictureCarriesAProfileButSrgbs()
{
    using namespace ProfileFixtures;
    const QImage photo = MakePhoto(320, 240);
    const QByteArray press = PressProfile();
    QImage p3 = photo;
    // Setting the colour space only labels the pixels without converting them; the JPEG written
    // from this image then carries that profile.
    p3.setColorSpace(QColorSpace::DisplayP3);
    const QList<std::pair<QString, QByteArray>> photographs {
        {QStringLiteral("catalogue.jpg"), WithProfile(InkJpeg(photo, InkStorage::Cmyk), press)},
        {QStringLiteral("catalogue2.jpg"), WithProfile(InkJpeg(photo, InkStorage::Ycck), press)},
        {QStringLiteral("scan.jpg"),
            WithProfile(jpeg(photo.convertToFormat(QImage::Format_Grayscale8), 92), GreyProfile())},
        {QStringLiteral("wide.jpg"), jpeg(p3, 92)},
    };
    for (const auto &[name, bytes] : photographs)
        QVERIFY(m_product->AddImageFile(m_env->writeFile(QStringLiteral("photos/") + name, bytes)));
    QVERIFY(save(kUncalibrated));

    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(workFile(kItemId + QStringLiteral(".zip"))));
    const QString unpacked = m_env->path(QStringLiteral("unpacked"));
    QVERIFY(unzip.ExtractAll(unpacked));
    const QStringList entries = QDir(unpacked).entryList(QDir::Files);
    // The XML plus four pictures for each of the four photographs, 17 files in all.
    QCOMPARE(entries.size(), 1 + int(photographs.size()) * 4);
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1String(".lmd")))
            continue;
        const QByteArray bytes = readFile(QDir(unpacked).filePath(entry));
        // A picture that still held the press profile would be at least as large as the profile,
        // so staying under half its size is a second check, independent of how the profile is
        // recognised.
        QVERIFY2(CarriesSrgbOrNoProfile(bytes) && bytes.size() < press.size() / 2, qPrintable(entry));
    }
}

// The test class is declared in a source file, so the moc output has to be included after it for
// its slots to be known.
QTEST_MAIN(TestPackageFiles)
#include "tst_packagefiles.moc"

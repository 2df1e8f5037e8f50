#include "canvas/editimage.h"
#include "canvas/tonetable.h"
#include "product/keptpicture.h"
#include "support/imageservices.h"
#include "photos.h"
#include "workergate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A picture whose every pixel differs from its neighbours, so a skipped pixel shows.
QImage pattern(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y, qRgba((x * 7 + y) & 0xFF, (x * 3 + y * 5) & 0xFF, (x + y * 11) & 0xFF, (x * 13) & 0xFF));
    }
    return picture.convertToFormat(format);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEditImage final : public QObject
{
    Q_OBJECT

private slots:
    void tableValues_data();
    void tableValues();
    void everyByteOfEveryRowIsMapped_data();
    void everyByteOfEveryRowIsMapped();
    void otherFormatsAreLeftAlone();
    void loadStartsUnadjustedAndUnmodified();
    void theHalvedCopyMadeWhileDecodingIsTheHalvedPhotograph_data();
    void theHalvedCopyMadeWhileDecodingIsTheHalvedPhotograph();
    void sliderBackToZeroRestoresTheLoadedPicture();
    void valuesWithoutAPictureAreOnlyStored();
    void cropKeepsTheAreaInTheSourceFormat();
    void thumbnailFitsTheBox();
    void failedSaveLeavesTheWorkingCopy();
    void unreadableFileLeavesItReset();
    void picturesAskedForWhileOneIsMadeFollowEachOther();
    void unreadableStepPictureLeavesTheSource();
    void aLargeJpegShowsAReducedCopyWhileItDecodes_data();
    void aLargeJpegShowsAReducedCopyWhileItDecodes();
    void aCropAskedWhileDecodingCutsTheWholePhotograph();
    void aPhotographDecodedAheadIsShownWhole();
    void aDecodeAheadUnderWayIsTakenOnByTheWorker_data();
    void aDecodeAheadUnderWayIsTakenOnByTheWorker();
    void aPhotographThatCannotBeDecodedIsNeverTakenForIt_data();
    void aPhotographThatCannotBeDecodedIsNeverTakenForIt();

private:
    QString writePng(const QImage &picture, const QString &name);
    QTemporaryDir m_dir;
};

QString TestEditImage::writePng(const QImage &picture, const QString &name)
{
    const QString path = m_dir.filePath(name);
    if (!picture.save(path, "PNG"))
        return {};
    return path;
}

void TestEditImage::tableValues_data()
{
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<QList<int>>("outputs");

    const QList<int> bytes {0, 1, 64, 127, 128, 200, 254, 255};
    QTest::newRow("unchanged") << 0 << 0 << bytes << bytes;
    QTest::newRow("brightness 255 is white") << 0 << 255 << bytes << QList<int>(bytes.size(), 255);
    QTest::newRow("brightness -255 is black") << 0 << -255 << bytes << QList<int>(bytes.size(), 0);
    QTest::newRow("contrast -100 is flat") << -100 << 0 << bytes << QList<int>(bytes.size(), 128);
    QTest::newRow("flat and brighter") << -100 << 60 << bytes << QList<int>(bytes.size(), 188);
    QTest::newRow("flat past white") << -100 << 200 << bytes << QList<int>(bytes.size(), 255);
    // k = 1.5, o = 108: 1.5 (i - 128) + 108 + 0.5, cut toward zero, limited.
    QTest::newRow("contrast 50, brightness -20")
        << 50 << -20 << QList<int> {0, 100, 128, 129, 200, 255} << QList<int> {0, 66, 108, 110, 216, 255};
    // k = 0.01: 178 lands on 128.5 and rounds up, 177 stays below.
    QTest::newRow("contrast -99") << -99 << 0 << QList<int> {0, 128, 177, 178, 255}
                                  << QList<int> {127, 128, 128, 129, 129};
}

void TestEditImage::tableValues()
{
    QFETCH(int, contrast);
    QFETCH(int, brightness);
    QFETCH(QList<int>, inputs);
    QFETCH(QList<int>, outputs);
    const ToneTable::Table table = ToneTable::Build(contrast, brightness);
    for (int i = 0; i < inputs.size(); ++i)
        QCOMPARE(int(table[size_t(inputs[i])]), outputs[i]);
}

void TestEditImage::everyByteOfEveryRowIsMapped_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("alphaMapped");
    QTest::newRow("24-bit") << QImage::Format_RGB888 << false;
    QTest::newRow("opaque 32-bit") << QImage::Format_RGB32 << false;
    QTest::newRow("32-bit with alpha") << QImage::Format_ARGB32 << true;
}

void TestEditImage::everyByteOfEveryRowIsMapped()
{
    QFETCH(QImage::Format, format);
    QFETCH(bool, alphaMapped);
    // 1001 pixels of three bytes leave a row that does not end on a four-byte boundary.
    const QImage from = pattern(1001, 3, format);
    QImage to;
    const ToneTable::Table table = ToneTable::Build(30, -40);
    ToneTable::Map(from, to, table);
    QCOMPARE(to.size(), from.size());
    QCOMPARE(to.format(), format);
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const QRgb before = from.pixel(x, y);
            const QRgb after = to.pixel(x, y);
            QCOMPARE(qRed(after), int(table[size_t(qRed(before))]));
            QCOMPARE(qGreen(after), int(table[size_t(qGreen(before))]));
            QCOMPARE(qBlue(after), int(table[size_t(qBlue(before))]));
            QCOMPARE(qAlpha(after), alphaMapped ? int(table[size_t(qAlpha(before))]) : 255);
        }
    }
    // The buffer of a picture made before is written again, not replaced.
    const uchar *buffer = to.constBits();
    ToneTable::Map(from, to, ToneTable::Build(0, 0));
    QCOMPARE(to.constBits(), buffer);
    QCOMPARE(to, from);
}

void TestEditImage::otherFormatsAreLeftAlone()
{
    const QImage from = pattern(20, 4, QImage::Format_RGB16);
    QImage to;
    ToneTable::Map(from, to, ToneTable::Build(0, 255));
    QCOMPARE(to, from);
}

void TestEditImage::loadStartsUnadjustedAndUnmodified()
{
    const QImage picture = pattern(64, 48, QImage::Format_RGB32);
    CEditImage image;
    QVERIFY(image.Load(writePng(picture, QStringLiteral("a.png"))));
    QVERIFY(image.HasImage());
    QCOMPARE(image.Size(), QSize(64, 48));
    QCOMPARE(image.Source().format(), QImage::Format_RGB32);
    QCOMPARE(image.Display(), picture);
    QVERIFY(!image.IsModified());
    QCOMPARE(image.GetContrast(), 0);
    QCOMPARE(image.GetBrightness(), 0);
}

void TestEditImage::sliderBackToZeroRestoresTheLoadedPicture()
{
    const QImage picture = pattern(101, 7, QImage::Format_RGB32);
    CEditImage image;
    QVERIFY(image.Load(writePng(picture, QStringLiteral("b.png"))));
    QVERIFY(image.SetBrightness(255));
    QVERIFY(image.IsModified());
    QCOMPARE(image.Display().pixel(100, 6), qRgb(255, 255, 255));
    QVERIFY(!image.SetBrightness(255)); // the same value again changes nothing
    QVERIFY(image.SetContrast(-100));
    QCOMPARE(image.Display().pixel(3, 3), qRgb(255, 255, 255));
    QVERIFY(image.SetBrightness(0));
    QCOMPARE(image.Display().pixel(3, 3), qRgb(128, 128, 128));
    QVERIFY(image.SetContrast(0));
    QCOMPARE(image.Display(), picture);
    QCOMPARE(image.Source(), picture);
}

void TestEditImage::valuesWithoutAPictureAreOnlyStored()
{
    CEditImage image;
    QVERIFY(!image.SetContrast(40));
    QCOMPARE(image.GetContrast(), 40);
    QVERIFY(!image.IsModified());
    QVERIFY(image.Display().isNull());
}

void TestEditImage::cropKeepsTheAreaInTheSourceFormat()
{
    const QImage picture = pattern(80, 60, QImage::Format_RGB32);
    CEditImage image;
    QVERIFY(image.Load(writePng(picture, QStringLiteral("c.png"))));
    QVERIFY(image.SetBrightness(10));
    QVERIFY(image.Crop(QRect(10, 20, 30, 15)));
    QCOMPARE(image.Size(), QSize(30, 15));
    QCOMPARE(image.Source(), picture.copy(10, 20, 30, 15));
    // The displayed picture follows the cut source with the same adjustment.
    QImage expected;
    ToneTable::Map(picture.copy(10, 20, 30, 15), expected, ToneTable::Build(0, 10));
    QCOMPARE(image.Display(), expected);
    QVERIFY(!image.Crop(QRect(200, 200, 10, 10)));
    QCOMPARE(image.Size(), QSize(30, 15));
}

void TestEditImage::thumbnailFitsTheBox()
{
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    CEditImage image;
    QVERIFY(image.MakeThumbnail().isNull());
    QVERIFY(image.Load(writePng(picture, QStringLiteral("d.png"))));
    const QImage thumbnail = image.MakeThumbnail();
    QCOMPARE(thumbnail.size(), QSize(140, 93));
    QCOMPARE(thumbnail.format(), QImage::Format_RGB32);
    QCOMPARE(thumbnail.pixel(139, 92), qRgb(10, 200, 30));
}

void TestEditImage::failedSaveLeavesTheWorkingCopy()
{
    // JPEG cannot hold a picture this wide, so the encoder fails after the save has begun.
    QImage tooWide(70000, 2, QImage::Format_RGB32);
    tooWide.fill(Qt::gray);
    CEditImage image;
    QVERIFY(image.Load(writePng(tooWide, QStringLiteral("wide.png"))));
    const QString working = m_dir.filePath(QStringLiteral("working.jpg"));
    QVERIFY(pattern(40, 30, QImage::Format_RGB32).save(working, "JPEG"));
    const QByteArray before = readAll(working);

    QVERIFY(!image.Save(working));
    QCOMPARE(readAll(working), before);
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("working.jpg*")}, QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("working.jpg")});

    CEditImage empty;
    QVERIFY(!empty.Save(working));
    QCOMPARE(readAll(working), before);
}

void TestEditImage::unreadableFileLeavesItReset()
{
    CEditImage image;
    QVERIFY(image.Load(writePng(pattern(8, 8, QImage::Format_RGB32), QStringLiteral("e.png"))));
    QVERIFY(image.SetContrast(20));
    const QString broken = m_dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QVERIFY(!image.Load(broken));
    QVERIFY(!image.HasImage());
    QVERIFY(image.Path().isEmpty());
    QCOMPARE(image.GetContrast(), 0);
    QVERIFY(!image.IsModified());
}

void TestEditImage::theHalvedCopyMadeWhileDecodingIsTheHalvedPhotograph_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("many bands, odd height") << QSize(300, 331);
    QTest::newRow("whole bands, odd width") << QSize(257, 128);
}

// The first halved copy, made band by band while decoding or remapping, is the one halving the
// whole photograph makes, also when the photograph is decoded into memory kept from the one before.
void TestEditImage::theHalvedCopyMadeWhileDecodingIsTheHalvedPhotograph()
{
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.jpg"));
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(pattern(640, 480, QImage::Format_RGB32).save(first, "JPEG", 90));
    QVERIFY(pattern(size.width(), size.height(), QImage::Format_RGB32).save(photo, "JPEG", 90));
    CEditImage image;
    QVERIFY(image.Load(first));
    QVERIFY(image.Load(photo));
    const QImage expected = CPicturePyramid::Halve(image.Display());
    QCOMPARE(image.Pyramid().AtLeast(expected.size()), expected);

    // Another photograph of this size, after a reset as the canvas makes, takes the same memory.
    const uchar *memory = image.Source().constBits();
    image.Reset();
    QVERIFY(image.Load(photo));
    QCOMPARE(image.Source().constBits(), memory);
    QCOMPARE(image.Pyramid().AtLeast(expected.size()), expected);

    // A tone change halves each chunk as it is remapped.
    QVERIFY(image.SetBrightness(-40));
    QCOMPARE(image.Pyramid().AtLeast(expected.size()), CPicturePyramid::Halve(image.Display()));
}

// A tone, a crop, a step back to the kept picture and a crop done again, asked for while the
// worker is busy: the size and the place of the picture on show follow at once, each picture is
// made from the one before, and only the last is taken on.
void TestEditImage::picturesAskedForWhileOneIsMadeFollowEachOther()
{
    const QImage picture = pattern(90, 70, QImage::Format_RGB32);
    CEditImage image;
    QVERIFY(image.Load(writePng(picture, QStringLiteral("f.png"))));
    const std::shared_ptr<const CKeptPicture> kept = CKeptPicture::Keep(image.Source(), m_dir.path());
    QVERIFY(kept);
    int made = 0;
    image.SetMadeHandler([&made](bool restored) { made += restored ? 1 : 100; });

    WorkerGate gate(CEditImage::Workers());
    QVERIFY(image.SetBrightness(30));
    // Until it is made, the new value is previewed over the source on show.
    QCOMPARE(image.Preview()->brightness, 30);
    QVERIFY(image.Crop(QRect(10, 20, 50, 40)));
    QCOMPARE(image.Size(), QSize(50, 40));
    QCOMPARE(image.ShownAt(), QPoint(-10, -20));
    QCOMPARE(image.Preview()->brightness, 30); // the cut part of the picture on show, previewed
    image.Restore({kept, std::nullopt, QPoint(10, 20), -20, 0});
    QCOMPARE(image.Size(), QSize(90, 70));
    QCOMPARE(image.ShownAt(), QPoint(0, 0));
    image.Restore({kept, QRect(5, 5, 30, 30), QPoint(-5, -5), 0, 40});
    QCOMPARE(image.Size(), QSize(30, 30));
    QCOMPARE(image.ShownAt(), QPoint(-5, -5));
    QVERIFY(image.IsMaking());
    QCOMPARE(image.ShownPyramid().Size(), picture.size()); // still the photograph as loaded
    QCOMPARE(made, 0);

    gate.Open();
    QTRY_VERIFY(!image.IsMaking());
    QCOMPARE(made, 1);
    QImage expected;
    ToneTable::Map(picture.copy(5, 5, 30, 30), expected, ToneTable::Build(0, 40));
    QCOMPARE(image.Display(), expected);
    QCOMPARE(image.Source(), picture.copy(5, 5, 30, 30));
    QCOMPARE(image.ShownPyramid().AtLeast(QSize(15, 15)), CPicturePyramid::Halve(expected));
    QCOMPARE(image.ShownAt(), QPoint(0, 0));
}

// A kept picture whose file was damaged: the seller is told, and the picture stays as it was.
void TestEditImage::unreadableStepPictureLeavesTheSource()
{
    const QImage picture = pattern(40, 30, QImage::Format_RGB32);
    CEditImage image;
    QVERIFY(image.Load(writePng(picture, QStringLiteral("g.png"))));
    QTemporaryDir folder;
    const std::shared_ptr<const CKeptPicture> kept
        = CKeptPicture::Keep(pattern(60, 50, QImage::Format_RGB32), folder.path());
    QVERIFY(kept && !kept->Read().isNull());
    for (const QString &file : QDir(folder.path()).entryList(QDir::Files))
        QVERIFY(QFile::resize(folder.filePath(file), 10));
    std::optional<bool> restored;
    image.SetMadeHandler([&restored](bool ok) { restored = ok; });

    image.Restore({kept, std::nullopt, QPoint(), 0, 0});
    QCOMPARE(image.Size(), QSize(60, 50));
    QTRY_VERIFY(restored.has_value());
    QVERIFY(!*restored);
    QCOMPARE(image.Size(), QSize(40, 30));
    QCOMPARE(image.Display(), picture);
}

void TestEditImage::aLargeJpegShowsAReducedCopyWhileItDecodes_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("fittedInto");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<QSize>("thumbnail"); // given as the stand-in, when valid
    // The photograph is 643 x 481: reduced sides are rounded up.
    QTest::newRow("an eighth still fills the view") << "JPEG" << QSize(80, 80) << 8 << QSize();
    QTest::newRow("an eighth is one pixel short") << "JPEG" << QSize(82, 100) << 4 << QSize();
    QTest::newRow("a half") << "JPEG" << QSize(200, 150) << 2 << QSize();
    QTest::newRow("its thumbnail instead") << "JPEG" << QSize(200, 150) << 2 << QSize(140, 104);
    QTest::newRow("not twice the view") << "JPEG" << QSize(400, 300) << 1 << QSize(140, 104);
    QTest::newRow("no view") << "JPEG" << QSize() << 1 << QSize();
    QTest::newRow("not a JPEG") << "PNG" << QSize(80, 80) << 1 << QSize(140, 104);
}

// Load returns with the size known and the thumbnail or a copy the decoder reduced on show, while
// the photograph itself waits for the worker; what is taken on at last is what decoding the file
// gives, even when the file was removed meanwhile.
void TestEditImage::aLargeJpegShowsAReducedCopyWhileItDecodes()
{
    QFETCH(QString, format);
    QFETCH(QSize, fittedInto);
    QFETCH(int, reduction);
    QFETCH(QSize, thumbnail);
    const QSize size(643, 481);
    const QString path = m_dir.filePath(QStringLiteral("large.") + format.toLower());
    QVERIFY(pattern(size.width(), size.height(), QImage::Format_RGB32).save(path, qPrintable(format), 90));
    const std::optional<QImage> expected = ImageServices::loadPhoto(path);
    QVERIFY(expected);
    CEditImage image;
    int made = 0;
    image.SetMadeHandler([&made](bool restored) { made += restored ? 1 : 100; });

    WorkerGate gate(CEditImage::Workers());
    const QImage standIn = thumbnail.isValid() ? expected->scaled(thumbnail) : QImage();
    QVERIFY(image.Load(path, fittedInto, standIn));
    QVERIFY(QFile::remove(path));
    QCOMPARE(image.Size(), size);
    QCOMPARE(image.Path(), path);
    QVERIFY(image.HasImage());
    QCOMPARE(image.IsMaking(), reduction > 1);
    const QSize reduced((size.width() + reduction - 1) / reduction, (size.height() + reduction - 1) / reduction);
    const QSize shown = reduction == 1 ? size : thumbnail.isValid() ? thumbnail : reduced;
    QCOMPARE(image.ShownPyramid().Size(), shown);
    QCOMPARE(image.ShownScale(), QSizeF(double(size.width()) / shown.width(), double(size.height()) / shown.height()));
    QVERIFY(!image.IsModified());

    gate.Open();
    QTRY_VERIFY(!image.IsMaking());
    QCOMPARE(made, reduction > 1 ? 1 : 0);
    QCOMPARE(image.ShownScale(), QSizeF(1, 1));
    QCOMPARE(image.Display(), *expected);
    QCOMPARE(image.Source(), *expected);
    const QImage half = CPicturePyramid::Halve(*expected);
    QCOMPARE(image.ShownPyramid().AtLeast(half.size()), half);
    QVERIFY(!image.IsModified());
}

// Edits do not wait for the decode: they are made from the whole photograph once it is decoded.
void TestEditImage::aCropAskedWhileDecodingCutsTheWholePhotograph()
{
    const QString path = m_dir.filePath(QStringLiteral("cut.jpg"));
    QVERIFY(pattern(640, 480, QImage::Format_RGB32).save(path, "JPEG", 90));
    const std::optional<QImage> whole = ImageServices::loadPhoto(path);
    QVERIFY(whole);
    CEditImage image;

    WorkerGate gate(CEditImage::Workers());
    QVERIFY(image.Load(path, QSize(100, 100)));
    QVERIFY(image.Crop(QRect(300, 200, 500, 100)));
    QCOMPARE(image.Size(), QSize(340, 100));
    QCOMPARE(image.ShownAt(), QPoint(-300, -200));
    QCOMPARE(image.ShownScale(), QSizeF(4, 4));

    gate.Open();
    QCOMPARE(image.Source(), whole->copy(300, 200, 340, 100));
    QCOMPARE(image.ShownScale(), QSizeF(1, 1));
}

// The canvas fits and draws the photograph by its size, as for one read from its file.
void TestEditImage::aPhotographDecodedAheadIsShownWhole()
{
    const QImage picture = pattern(90, 70, QImage::Format_RGB32);
    CEditImage image;
    image.Load(DecodedPhoto {QStringLiteral("ahead.jpg"), {}, 0, picture, CPicturePyramid::Halve(picture)});
    QCOMPARE(image.Size(), picture.size());
    QCOMPARE(image.ShownPyramid().Size(), picture.size());
    QCOMPARE(image.Display(), picture);
}

void TestEditImage::aDecodeAheadUnderWayIsTakenOnByTheWorker_data()
{
    QTest::addColumn<bool>("fileChangedSince");
    QTest::newRow("the file as decoded") << false;
    QTest::newRow("the file written again since") << true;
}

// The neighbour the seller turns to may still be decoding ahead: its thumbnail shows at once and
// the worker, not the window, waits for that decode, which is taken when its file is unchanged
// and decoded afresh when not.
void TestEditImage::aDecodeAheadUnderWayIsTakenOnByTheWorker()
{
    QFETCH(bool, fileChangedSince);
    const QSize size(643, 481);
    const QString path = m_dir.filePath(QStringLiteral("neighbour.jpg"));
    QVERIFY(pattern(size.width(), size.height(), QImage::Format_RGB32).save(path, "JPEG", 90));
    const std::optional<QImage> fromFile = ImageServices::loadPhoto(path);
    QVERIFY(fromFile);
    // What the decode ahead gives is told apart from the file's own pixels.
    const QImage decodedAhead = fromFile->mirrored(true, false);
    const QFileInfo file(path);
    const QDateTime modified = fileChangedSince ? file.lastModified().addSecs(-60) : file.lastModified();

    QPromise<std::optional<DecodedPhoto>> ahead;
    ahead.start();
    CEditImage image;
    QVERIFY(image.Load(path, QSize(200, 150), fromFile->scaled(140, 104), ahead.future()));
    QCOMPARE(image.Size(), size);
    QCOMPARE(image.ShownPyramid().Size(), QSize(140, 104));
    QTest::qWait(50); // the window goes on while the decode ahead has not ended
    QVERIFY(image.IsMaking());

    ahead.addResult(DecodedPhoto {path, modified, file.size(), decodedAhead, CPicturePyramid::Halve(decodedAhead)});
    ahead.finish();
    QTRY_VERIFY(!image.IsMaking());
    QCOMPARE(image.ShownScale(), QSizeF(1, 1));
    QCOMPARE(image.Source(), fileChangedSince ? *fromFile : decodedAhead);
}

void TestEditImage::aPhotographThatCannotBeDecodedIsNeverTakenForIt_data()
{
    QTest::addColumn<bool>("toneChangedMeanwhile");
    QTest::newRow("left alone") << false;
    QTest::newRow("a tone change waiting behind the decode") << true;
}

// A far photograph whose file fails to decode past its header stays on show as its thumbnail,
// enlarged: that is told once, even when an edit was queued behind the decode and its picture is
// the last one taken on, and every picture made from it is marked as no picture of the photograph.
void TestEditImage::aPhotographThatCannotBeDecodedIsNeverTakenForIt()
{
    QFETCH(bool, toneChangedMeanwhile);
    const QSize size(643, 481);
    const QString path = m_dir.filePath(QStringLiteral("damaged.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(DamagedPastItsHeader(size.width(), size.height())) > 0);
    file.close();
    CEditImage image;
    QList<bool> told;
    image.SetMadeHandler([&told](bool restored) { told << restored; });

    WorkerGate gate(CEditImage::Workers());
    QVERIFY(image.Load(path, QSize(200, 150), MakePhoto(140, 104)));
    QCOMPARE(image.Size(), size);
    if (toneChangedMeanwhile)
        QVERIFY(image.SetBrightness(40));
    gate.Open();
    QTRY_VERIFY(!image.IsMaking());
    QCOMPARE(told, QList<bool> {false});
    QVERIFY(image.IsUnread());
    QCOMPARE(image.Size(), size);

    QVERIFY(image.SetBrightness(-20)); // a picture made from the stand-in is still no photograph
    QTRY_VERIFY(!image.IsMaking());
    QCOMPARE(told, (QList<bool> {false, true}));
    QVERIFY(image.IsUnread());
    image.Reset();
    QVERIFY(!image.IsUnread());
}

QTEST_GUILESS_MAIN(TestEditImage)
#include "tst_editimage.moc"

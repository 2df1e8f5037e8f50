/*
 * Makes pictures in memory, sends them through the loading, fitting, cutting and saving functions,
 * and compares sizes, pixels or whole files. For JPEG the yardstick is Qt itself: the decoder has
 * to give what QImageReader gives, and the encoder has to write the bytes QImage::save writes. The
 * pictures come out the same on every run, so a failure can be repeated. Tests that need files
 * create a TestEnvironment of their own and count or read what is left in its folder, so they do
 * not depend on the order in which they run.
 */
#include "profilefixtures.h"
#include "support/imageservices.h"
#include "support/jpegdecoder.h"
#include "support/jpegencoder.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <zlib.h>

using namespace ImageServices;

namespace {

// Left half red, right half transparent (where the format has alpha).
QImage halfRed(QImage::Format format, int width = 40, int height = 20)
{
    QImage image(width, height, format);
    // A new QImage has uninitialised memory, so the whole picture is filled first. In a format
    // without alpha this fill comes out black.
    image.fill(Qt::transparent);
    // The painter is a temporary and ends with this statement, so nothing is painting on the image
    // when it is returned.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// A real picture of the format whose header then claims the given size.
QByteArray claimingSize(const char *format, QSize claimed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    halfRed(QImage::Format_RGB32, 16, 16).save(&buffer, format);
    // Writes the value with its highest byte first, as both formats store numbers: 60000 is
    // 0xEA60, so with a width of 2 the bytes become EA and 60.
    const auto put = [&bytes](qsizetype at, quint32 value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char(value >> (8 * (width - 1 - i)));
    };
    if (qstrcmp(format, "png") == 0) { // IHDR: width and height, then its CRC over type and data
        put(16, quint32(claimed.width()), 4);
        put(20, quint32(claimed.height()), 4);
        // Has to come after both sizes are written. The 17 bytes from offset 12 are the 4 of the
        // chunk's type and its 13 of data, which end just before offset 29. With the old CRC the
        // file would count as damaged, and its size would not be what gets it refused.
        put(29, quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + 12), 17)), 4);
    } else { // the frame header: height, then width
        // After the two marker bytes come two of length and one of precision, so the height starts
        // at 5 and the width at 7. Each field has two bytes and holds at most 65535, which limits
        // the size a JPEG can claim.
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        put(frame + 5, quint32(claimed.height()), 2);
        put(frame + 7, quint32(claimed.width()), 2);
    }
    return bytes;
}

// Always encodes with Qt's writer, so two pictures can be compared by everything that saving them
// writes.
QByteArray jpegBytes(const QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "jpeg", quality);
    return bytes;
}

// Allows a difference of up to 7 in each colour, which leaves room for JPEG losses. Alpha is not
// compared.
bool near(QRgb a, QColor b)
{
    return qAbs(qRed(a) - b.red()) < 8 && qAbs(qGreen(a) - b.green()) < 8 && qAbs(qBlue(a) - b.blue()) < 8;
}

} // namespace

class TestImageServices final : public QObject
{
    Q_OBJECT

private slots:
    void loadsPhotosIntoOpaquePixels_data();
    void loadsPhotosIntoOpaquePixels();
    void jpegPixelsMatchTheImageReader_data();
    void jpegPixelsMatchTheImageReader();
    void jpegBytesMatchTheImageWriter_data();
    void jpegBytesMatchTheImageWriter();
    void jpegEncoderTellsOfADeviceThatFails();
    void jpegEncoderLeavesOutProfilesOfOtherColours_data();
    void jpegEncoderLeavesOutProfilesOfOtherColours();
    void unreadableFilesFail();
    void picturesClaimingHugeSizesAreRefused_data();
    void picturesClaimingHugeSizesAreRefused();
    void photosBeyondQtsDefaultLimitLoad();
    void resourcePicturesKeepAlpha();
    void fitIntoBox_data();
    void fitIntoBox();
    void copyAreaKeepsPixelFormat();
    void savesJpegAtQuality();
    void failedSaveKeepsTheOldFile();
};

void TestImageServices::loadsPhotosIntoOpaquePixels_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("jpeg") << QStringLiteral("jpg");
    QTest::newRow("png with alpha") << QStringLiteral("png");
    QTest::newRow("bmp") << QStringLiteral("bmp");
}

void TestImageServices::loadsPhotosIntoOpaquePixels()
{
    QFETCH(QString, format);
    TestEnvironment env;
    const QString path = env.path(QStringLiteral("photo.") + format);
    // With no format given, Qt picks it by the file's suffix. Quality 100 keeps the JPEG's colours
    // within what near() allows.
    QVERIFY(halfRed(QImage::Format_ARGB32).save(path, nullptr, 100));

    const auto photo = loadPhoto(path);
    QVERIFY(photo);
    QCOMPARE(photo->format(), kPhotoFormat);
    QCOMPARE(photo->size(), QSize(40, 20));
    // Both points checked lie 15 pixels from the edge between the halves at x = 20, where JPEG
    // mixes the colours.
    QVERIFY(near(photo->pixel(5, 10), Qt::red));
    // Transparent parts come out white (JPEG and BMP have no alpha: they were saved black).
    const QColor right = format == u"png" ? QColor(Qt::white) : QColor(Qt::black);
    QVERIFY(near(photo->pixel(35, 10), right));
    QVERIFY(QFile::remove(path)); // the file is released at once
}

// Takes the first bytes it is given and then no more, as a disk that fills up.
class FillingDevice final : public QIODevice
{
public:
    explicit FillingDevice(qint64 room)
        : m_room(room)
    {
        // Opened at once, so that the encoder is handed a device ready for writing.
        open(QIODevice::WriteOnly);
    }

protected:
    // QIODevice demands this method; the device is write-only and has nothing to read.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        // A block that does not fit is refused whole: with room for 100 bytes, a block of 101
        // gives -1 and none of it is counted as taken.
        if (length > m_room)
            return -1;
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

// Noise with some smooth shading: every colour, and detail in every 8 x 8 block.
QImage noise(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed start makes the same noise on every run.
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // A linear congruential step that wraps at 32 bits, which unsigned arithmetic defines.
            // The pixel uses only the top bits, because the low ones of such a generator repeat
            // after short periods.
            state = state * 1664525u + 1013904223u;
            // Red is pure noise, green a ramp with noise of 0 to 15 on it, blue a plain ramp. The
            // mask wraps the ramps: at x = 100 green is 300 plus noise, which gives 44 to 59.
            image.setPixel(x, y, qRgb(int(state >> 24), (x * 3 + int(state >> 28)) & 255, (y * 5) & 255));
        }
    }
    return image.convertToFormat(format);
}

void TestImageServices::jpegPixelsMatchTheImageReader_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("cutTo"); // bytes kept of the file; 0 keeps it whole

    QTest::newRow("colour, odd size") << noise(QSize(333, 217), QImage::Format_RGB32) << 92 << 0;
    QTest::newRow("colour, quality 100") << noise(QSize(64, 48), QImage::Format_RGB32) << 100 << 0;
    QTest::newRow("grey") << noise(QSize(101, 77), QImage::Format_Grayscale8) << 90 << 0;
    // The test requires the reader to give a picture even from these 4000 bytes, so the decoder
    // has to agree with it on the part that is cut off too.
    QTest::newRow("cut short") << noise(QSize(200, 150), QImage::Format_RGB32) << 92 << 4000;
    QImage described = noise(QSize(120, 90), QImage::Format_RGB32);
    described.setDotsPerMeterX(11811); // 300 dots an inch
    described.setDotsPerMeterY(11811);
    described.setColorSpace(QColorSpace::AdobeRgb);
    described.setText(QStringLiteral("Description"), QStringLiteral("상품 사진, front"));
    described.setText(QStringLiteral("Author"), QStringLiteral("seller"));
    QTest::newRow("density, profile and comments") << described << 90 << 0;
    QImage perCm = noise(QSize(64, 64), QImage::Format_RGB32);
    perCm.setDotsPerMeterX(4000); // 40 dots a centimetre
    // Differs from the horizontal density, so that exchanging the two directions would be noticed.
    perCm.setDotsPerMeterY(2000);
    perCm.setColorSpace(QColorSpace::SRgb);
    QTest::newRow("density in centimetres") << perCm << 90 << 0;
}

void TestImageServices::jpegBytesMatchTheImageWriter_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("quality");

    // For QImage::save a quality of -1 means Qt's default, and the encoder has to choose the same
    // one.
    QTest::newRow("colour, odd size, default quality") << noise(QSize(333, 217), QImage::Format_RGB32) << -1;
    QTest::newRow("package quality") << noise(QSize(160, 120), QImage::Format_RGB32) << 95;
    QTest::newRow("quality 100") << noise(QSize(64, 48), QImage::Format_RGB32) << 100;
    // Smaller than one 8 x 8 block, so nearly all of the block is padding, which has to match Qt's
    // as well.
    QTest::newRow("one pixel") << noise(QSize(1, 1), QImage::Format_RGB32) << 90;
    QTest::newRow("alpha left out") << halfRed(QImage::Format_ARGB32, 45, 31) << 90;
    QTest::newRow("premultiplied") << halfRed(QImage::Format_ARGB32_Premultiplied, 45, 31) << 90;
    QImage described = noise(QSize(120, 90), QImage::Format_RGB32);
    described.setDotsPerMeterX(11811); // 300 dots an inch
    described.setDotsPerMeterY(11811);
    described.setColorSpace(QColorSpace::DisplayP3);
    described.setText(QStringLiteral("Description"), QStringLiteral("상품 사진, front"));
    described.setText(QStringLiteral("Author"), QStringLiteral("seller"));
    // Longer than the 65533 bytes a single JPEG comment segment can carry, so the encoder has to
    // treat an oversized text just as Qt does.
    described.setText(QStringLiteral("Long"), QString(70000, QLatin1Char('x')));
    QTest::newRow("density, profile and comments") << described << 90;
    QImage perCm = noise(QSize(64, 64), QImage::Format_RGB32);
    perCm.setDotsPerMeterX(4000); // 40 dots a centimetre
    perCm.setDotsPerMeterY(2000);
    QTest::newRow("density in centimetres") << perCm << 90;
}

// The package and the working copies are written by the encoder of our own: its bytes must be the
// image writer's, so that a product saved now is the product saved before, byte for byte.
void TestImageServices::jpegBytesMatchTheImageWriter()
{
    QFETCH(QImage, picture);
    QFETCH(int, quality);
    QVERIFY(JpegEncoder::Takes(picture));
    QByteArray ours;
    QBuffer ourBuffer(&ours);
    QVERIFY(ourBuffer.open(QIODevice::WriteOnly));
    QVERIFY(JpegEncoder::Write(picture, ourBuffer, quality));
    QByteArray qts;
    QBuffer qtBuffer(&qts);
    QVERIFY(qtBuffer.open(QIODevice::WriteOnly));
    QVERIFY(picture.save(&qtBuffer, "jpeg", quality));
    // The sizes are compared first because a mismatch then prints two numbers; the bytes go
    // through == so that a failure does not print the files.
    QCOMPARE(ours.size(), qts.size());
    QVERIFY(ours == qts);
}

// A device that stops taking bytes part-way (a full disk) fails the write, early or late.
void TestImageServices::jpegEncoderTellsOfADeviceThatFails()
{
    const QImage picture = noise(QSize(400, 300), QImage::Format_RGB32);
    QByteArray whole;
    QBuffer wholeBuffer(&whole);
    QVERIFY(wholeBuffer.open(QIODevice::WriteOnly));
    QVERIFY(JpegEncoder::Write(picture, wholeBuffer, 95));
    // No room at all fails at the first write, and one byte too few only at the end, so an error
    // there must not get lost after the rest was written.
    for (const qint64 room : {qint64(0), qint64(100), whole.size() - 1}) {
        FillingDevice device(room);
        QVERIFY(!JpegEncoder::Write(picture, device, 95));
    }
    // Exactly enough room succeeds, which shows that the failures above come from the missing
    // space and not from the device.
    FillingDevice roomy(whole.size());
    QVERIFY(JpegEncoder::Write(picture, roomy, 95));
}

void TestImageServices::jpegEncoderLeavesOutProfilesOfOtherColours_data()
{
    QTest::addColumn<QByteArray>("iccProfile");
    QTest::newRow("grey") << ProfileFixtures::GreyProfile();
    QTest::newRow("printing inks") << ProfileFixtures::PressProfile();
}

// A photograph decoded from a file keeps that file's profile; one of grey or inks describes none of
// the red, green and blue pixels written (a working copy saved by an earlier version carries one).
void TestImageServices::jpegEncoderLeavesOutProfilesOfOtherColours()
{
    QFETCH(QByteArray, iccProfile);
    QImage picture = noise(QSize(64, 48), QImage::Format_RGB32);
    picture.setColorSpace(QColorSpace::fromIccProfile(iccProfile));
    // Makes sure the picture carries the profile to begin with; otherwise the check for an empty
    // one at the end would pass without testing anything.
    QCOMPARE(picture.colorSpace().iccProfile(), iccProfile);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(JpegEncoder::Write(picture, buffer, 90));
    QCOMPARE(JpegDecoder::ReadHeader(bytes).value().iccProfile, QByteArray());
}

// The package pictures are encoded from what the decoder gives: it must be what the image reader
// gave, pixel for pixel and with the details saving writes again (density, comments, colour
// profile), whether decoded into fresh memory or into a photograph's of that size.
void TestImageServices::jpegPixelsMatchTheImageReader()
{
    QFETCH(QImage, picture);
    QFETCH(int, quality);
    QFETCH(int, cutTo);
    TestEnvironment env;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "jpeg", quality));
    const QString path = env.writeFile(QStringLiteral("photo.jpg"), cutTo ? bytes.left(cutTo) : bytes);

    // Converted to the format loadPhoto gives, so that pixels and saved bytes can be compared
    // directly.
    const QImage expected = QImageReader(path).read().convertToFormat(kPhotoFormat);
    QVERIFY(!expected.isNull());
    // QCOMPARE returns only from this lambda: a mismatch is recorded as a failure, and the test
    // goes on after the call.
    const auto sameAsReader = [&expected](const QImage &decoded) {
        QCOMPARE(decoded, expected);
        QCOMPARE(decoded.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(decoded.dotsPerMeterY(), expected.dotsPerMeterY());
        QCOMPARE(decoded.colorSpace(), expected.colorSpace());
        QCOMPARE(decoded.textKeys(), expected.textKeys());
        for (const QString &key : expected.textKeys())
            QCOMPARE(decoded.text(key), expected.text(key));
        // Encoding both again covers whatever else in a picture affects the saved file but is not
        // compared above.
        QCOMPARE(jpegBytes(decoded, 95), jpegBytes(expected, 95));
    };
    const std::optional<QImage> fresh = loadPhoto(path);
    QVERIFY(fresh);
    sameAsReader(*fresh);
    // The memory offered has the right size and format but carries foreign pixels, density and
    // profile, so anything left over from them would show in the comparison.
    QImage reuse(expected.size(), kPhotoFormat);
    reuse.fill(Qt::blue);
    reuse.setDotsPerMeterX(1234);
    reuse.setColorSpace(QColorSpace::DisplayP3);
    // constBits() does not detach, so this is the address of the memory handed over. Finding it
    // again at the end proves that the photo was decoded into it and no new memory was taken.
    const uchar *memory = reuse.constBits();
    const std::optional<QImage> reused = loadPhoto(path, std::move(reuse));
    QVERIFY(reused);
    sameAsReader(*reused);
    QCOMPARE(reused->constBits(), memory);
}

void TestImageServices::unreadableFilesFail()
{
    TestEnvironment env;
    QVERIFY(!loadPhoto(env.path(QStringLiteral("missing.jpg"))));
    // Begins as a JPEG does, so the content looks like the format until it is actually read.
    QVERIFY(!loadPhoto(env.writeFile(QStringLiteral("broken.jpg"), "\xFF\xD8\xFF not a picture")));
}

// At 4 bytes a pixel the JPEG would need 14.4 GB and the PNG 40 GB, though both files hold only a
// 16 x 16 picture.
void TestImageServices::picturesClaimingHugeSizesAreRefused_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::newRow("JPEG 60000 x 60000") << claimingSize("jpeg", QSize(60000, 60000));
    QTest::newRow("PNG 100000 x 100000") << claimingSize("png", QSize(100000, 100000));
}

// Refused from the header alone: no memory is taken and nothing is decoded.
void TestImageServices::picturesClaimingHugeSizesAreRefused()
{
    QFETCH(QByteArray, picture);
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("huge"), picture);
    QImageReader reader(path);
    // Shows that the altered header is still readable, so the refusals that follow are for the
    // size and not for a broken file. 60000 is the smaller width of the two rows.
    QVERIFY(reader.size().width() >= 60000);
    QVERIFY(!AnnouncesDecodableSize(reader));
    QVERIFY(!loadPhoto(path));
    QVERIFY(!loadFitted(path, QSize(140, 140)));
}

// 36 megapixels take 144 MB decoded, more than Qt allows by default.
void TestImageServices::photosBeyondQtsDefaultLimitLoad()
{
    TestEnvironment env;
    const QString path = env.path(QStringLiteral("large.jpg"));
    QVERIFY(saveJpeg(halfRed(QImage::Format_RGB32, 7360, 4912), path, 80));
    const std::optional<QImage> photo = loadPhoto(path);
    QVERIFY(photo);
    QCOMPARE(photo->size(), QSize(7360, 4912));
}

void TestImageServices::resourcePicturesKeepAlpha()
{
    const auto icon = loadPicture(QStringLiteral(":/icons/lumetra.png"));
    QVERIFY(icon);
    QVERIFY(icon->hasAlphaChannel());
    // Unlike loadPhoto, which lays pictures on white, loadPicture leaves the icon's corner fully
    // transparent.
    QCOMPARE(qAlpha(icon->pixel(0, 0)), 0);
    QVERIFY(!loadPicture(QStringLiteral(":/icons/none.png")));
}

void TestImageServices::fitIntoBox_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("fitted");

    // The tighter side decides the scale: 140 / 4000 is smaller than 140 / 3000, so the height
    // becomes 3000 x 140 / 4000 = 105. In the next row 46 / 3000 decides and the height of 61.3 is
    // cut to 61.
    QTest::newRow("landscape thumbnail") << QSize(4000, 3000) << QSize(140, 140) << QSize(140, 105);
    QTest::newRow("portrait strip") << QSize(3000, 4000) << QSize(46, 75) << QSize(46, 61);
    QTest::newRow("enlarges small pictures") << QSize(100, 50) << QSize(192, 1024) << QSize(192, 96);
    // 999 x 140 / 1000 is 139.86, which is cut to 139 and not rounded to 140.
    QTest::newRow("sides truncated") << QSize(999, 1000) << QSize(140, 140) << QSize(139, 140);
    // The width would be 3 x 75 / 1000 = 0.225 and so 0 after cutting; it is raised to 1, as a
    // picture without width could not be drawn.
    QTest::newRow("never below one pixel") << QSize(3, 1000) << QSize(46, 75) << QSize(1, 75);
}

void TestImageServices::fitIntoBox()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, fitted);

    QCOMPARE(fittedSize(picture, box), fitted);
    QImage source(picture, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    // The namespace has to be written out, because inside this class the plain name means the test
    // method. The size drawn must agree with the one fittedSize computes.
    const QImage result = ImageServices::fitIntoBox(source, box);
    QCOMPARE(result.size(), fitted);
    QCOMPARE(result.format(), kPhotoFormat);
    QVERIFY(near(result.pixel(0, 0), Qt::white)); // drawn on white
}

void TestImageServices::copyAreaKeepsPixelFormat()
{
    const QImage source = halfRed(QImage::Format_RGB888);
    const auto cut = copyArea(source, QRect(10, 5, 100, 10)); // clipped to the picture
    QVERIFY(cut);
    QCOMPARE(cut->format(), QImage::Format_RGB888);
    // The area asked for runs from x = 10 to 110, but the picture ends at 40, so 30 columns
    // remain; its 10 rows fit.
    QCOMPARE(cut->size(), QSize(30, 10));
    // Starts at x = 50, beyond the 40 columns of the picture: with nothing left after clipping,
    // the result is empty rather than a null picture.
    QVERIFY(!copyArea(source, QRect(50, 0, 10, 10)));
}

void TestImageServices::savesJpegAtQuality()
{
    TestEnvironment env;
    QImage photo(400, 300, kPhotoFormat);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256)); // detail that costs bytes
    }
    const QString best = env.path(QStringLiteral("best.jpg"));
    const QString fair = env.path(QStringLiteral("fair.jpg"));
    const QString byDefault = env.path(QStringLiteral("default.jpeg"));
    QVERIFY(saveJpeg(photo, best, 100));
    // The format is named in capitals here and still has to give a JPEG.
    QVERIFY(saveImage(photo, fair, QStringLiteral("JPG"), 50));
    QVERIFY(saveJpeg(photo, byDefault, 0));
    for (const QString &path : {best, fair, byDefault})
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
    // The files differ in size because the pattern is full of detail; on a plain picture quality
    // would hardly change the size.
    QVERIFY(QFile(best).size() > QFile(fair).size());
    QCOMPARE(QDir(env.path({})).entryList(QDir::Files).size(), 3); // no temporary files left
}

void TestImageServices::failedSaveKeepsTheOldFile()
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("work.jpg"), "the old working copy");
    // Two ways to fail on an existing file, an unknown format and a null picture; after both, the
    // old content must still be there in full.
    QVERIFY(!saveImage(halfRed(kPhotoFormat), path, QStringLiteral("nosuchformat"), 100));
    QVERIFY(!saveJpeg(QImage(), path, 100));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the old working copy"));
    QVERIFY(!saveJpeg(halfRed(kPhotoFormat), env.path(QStringLiteral("no/such/folder/a.jpg")), 100));
    // Only work.jpg may be left: a failed save must not leave a partly written file beside it.
    QCOMPARE(QDir(env.path({})).entryList(QDir::Files).size(), 1);
}

// Starts only a QCoreApplication, which is enough because the tests use QImage and paint only on
// images, never on a window or pixmap.
QTEST_GUILESS_MAIN(TestImageServices)
#include "tst_imageservices.moc"

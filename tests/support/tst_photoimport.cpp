/*
 * Runs ImportPhoto on generated pictures and checks the working copy, the thumbnail, the recorded
 * steps and the refusals. Most pictures are four coloured quadrants, so sampling the quadrant
 * centres shows both how a photograph was turned and what happened to its colours. Data functions
 * build the encoded bytes, source() writes them to disk, and imported() or ImportPhoto itself
 * brings them into the work folder. Expected RGB colours come from the arithmetic in Reference,
 * which shares no code with the converter under test. The environment is replaced around each data
 * row, so rows do not share one.
 */
#include "camerafixtures.h"
#include "photos.h"
#include "profilefixtures.h"
#include "support/imageservices.h"
#include "support/photoimport.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

#include <array>
#include <cmath>

using namespace PhotoImport;
using ProfileFixtures::InkJpeg;
using ProfileFixtures::InkStorage;

namespace {

// Quadrants of clearly different colour, and in grey of clearly different lightness: top left,
// top right, bottom left, bottom right.
const std::array<QColor, 4> kQuadrantColours {
    QColor(230, 40, 40), QColor(40, 210, 70), QColor(30, 50, 160), QColor(250, 240, 60)};
// Width and height differ so that a quarter turn shows in the size, 64 × 48 becoming 48 × 64. Both
// divide by four, which keeps the quadrant centres on whole pixels.
const QSize kStoredSize(64, 48);
constexpr int kPixelTolerance = 16;

// The remainder picks the column and the quotient the row. Quadrant 3 of a 64 × 48 picture gives
// (16 + 32, 12 + 24) = (48, 36).
QPoint quadrantCentre(QSize size, int quadrant)
{
    return {
        size.width() / 4 + (quadrant % 2) * size.width() / 2, size.height() / 4 + (quadrant / 2) * size.height() / 2};
}

QImage quadrants(QImage::Format format = QImage::Format_RGB32, bool lastTransparent = false)
{
    QImage picture(kStoredSize, QImage::Format_ARGB32);
    QPainter painter(&picture);
    // Source mode replaces pixels together with their alpha. The image starts uninitialised, and
    // painting a transparent colour in the default mode would leave those leftover pixels showing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int halfWidth = kStoredSize.width() / 2;
    const int halfHeight = kStoredSize.height() / 2;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool clear = lastTransparent && quadrant == 3;
        painter.fillRect((quadrant % 2) * halfWidth, (quadrant / 2) * halfHeight, halfWidth, halfHeight,
            clear ? QColor(Qt::transparent) : kQuadrantColours[size_t(quadrant)]);
    }
    painter.end();
    // An opaque picture of four colours gets an exact palette.
    const QImage flat = lastTransparent ? picture : picture.convertToFormat(QImage::Format_RGB32);
    return flat.convertToFormat(format, Qt::AvoidDither);
}

// A quality of -1 leaves the choice to the format's writer. Tests that compare colours closely
// pass a high value instead, to keep coding losses below their tolerance.
QByteArray encoded(const QImage &picture, const char *format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

// A JPEG whose header claims the given size.
QByteArray claimingSize(QSize claimed)
{
    QByteArray bytes = encoded(quadrants(), "jpeg");
    // FF C0 opens the baseline frame header. Two length bytes and one precision byte follow the
    // marker, so the height sits at offsets 5 and 6 and the width at 7 and 8, high byte first:
    // 30000 is stored as 75 30. The compressed data still describes the small picture.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    bytes[frame + 5] = char(claimed.height() >> 8);
    bytes[frame + 6] = char(claimed.height());
    bytes[frame + 7] = char(claimed.width() >> 8);
    bytes[frame + 8] = char(claimed.width());
    return bytes;
}

// The tolerance holds for each channel on its own, and alpha is not compared.
bool closeTo(QRgb actual, QRgb expected, int tolerance = kPixelTolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A reference colour conversion, from the colour spaces' published primaries and tone curves,
// independent of the library the program converts with.
namespace Reference {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

struct Space
{
    std::array<QPointF, 3> primaries; // chromaticities of red, green, blue
    double gamma; // 0: the sRGB tone curve
};

const QPointF kD65(0.3127, 0.3290);
const Space kSrgb {{QPointF(0.64, 0.33), QPointF(0.30, 0.60), QPointF(0.15, 0.06)}, 0};
const Space kAdobeRgb {{QPointF(0.64, 0.33), QPointF(0.21, 0.71), QPointF(0.15, 0.06)}, 563.0 / 256};
const Space kDisplayP3 {{QPointF(0.680, 0.320), QPointF(0.265, 0.690), QPointF(0.150, 0.060)}, 0};

Vector times(const Matrix &m, const Vector &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
        m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Divides the transposed cofactors by the determinant. Taking the indices cyclically, modulo 3,
// gives the cofactors their signs without a separate factor of -1. The matrix must not be
// singular; three primaries that do not lie on one line guarantee that here.
Matrix inverse(const Matrix &m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    }
    return r;
}

// Turns a chromaticity into XYZ scaled to Y = 1. The D65 point (0.3127, 0.3290) becomes about
// (0.9505, 1, 1.0891).
Vector xyzOf(QPointF chromaticity)
{
    return {chromaticity.x() / chromaticity.y(), 1, (1 - chromaticity.x() - chromaticity.y()) / chromaticity.y()};
}

// Builds the matrix from linear RGB to XYZ. The columns start as the primaries at Y = 1, which has
// the right hues but not the right brightness ratios.
Matrix toXyz(const Space &space)
{
    Matrix primaries {};
    for (int column = 0; column < 3; ++column) {
        const Vector xyz = xyzOf(space.primaries[size_t(column)]);
        for (int row = 0; row < 3; ++row)
            primaries[size_t(row)][size_t(column)] = xyz[size_t(row)];
    }
    // Solves for the amounts of the three primaries that add up to D65 white. Scaling the columns
    // by them makes RGB (1, 1, 1) map exactly to the white point.
    const Vector scale = times(inverse(primaries), xyzOf(kD65));
    for (auto &row : primaries) {
        for (int column = 0; column < 3; ++column)
            row[size_t(column)] *= scale[size_t(column)];
    }
    return primaries;
}

double linear(double value, double gamma)
{
    if (gamma > 0)
        return std::pow(value, gamma);
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Clamping comes first because a wide gamut colour can fall below 0 or above 1 in sRGB; such
// channels are clipped one by one before the curve is applied.
double srgbEncoded(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

Vector xyzOf(QColor colour, const Space &space)
{
    return times(toXyz(space),
        {linear(colour.redF(), space.gamma), linear(colour.greenF(), space.gamma),
            linear(colour.blueF(), space.gamma)});
}

// Goes from linear light through XYZ to sRGB. No adaptation between white points is needed, since
// toXyz() builds every space on the same D65 white.
QColor toSrgb(QColor colour, const Space &from)
{
    const Vector srgb = times(inverse(toXyz(kSrgb)), xyzOf(colour, from));
    return QColor::fromRgbF(float(srgbEncoded(srgb[0])), float(srgbEncoded(srgb[1])), float(srgbEncoded(srgb[2])));
}

// CIE L*a*b* relative to D65, so sRGB white comes out as (100, 0, 0). Below 216/24389 the cube
// root gives way to a straight line, which avoids its infinite slope at zero.
Vector lab(QColor srgb)
{
    const Vector xyz = xyzOf(srgb, kSrgb);
    const Vector white = xyzOf(kD65);
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Plain Euclidean distance in L*a*b*, the 1976 formula. It weighs errors nearer to how they are
// seen than a difference of RGB channels would.
double deltaE(QColor a, QColor b)
{
    const Vector la = lab(a), lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

} // namespace Reference

} // namespace

class TestPhotoImport final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void uprightFromEveryOrientation_data();
    void uprightFromEveryOrientation();
    void plainJpegIsCopiedAsItIs();
    void coloursConvertedToSrgb_data();
    void coloursConvertedToSrgb();
    void everyFormatBecomesAWorkingCopy_data();
    void everyFormatBecomesAWorkingCopy();
    void refusals_data();
    void refusals();
    void aSecondFileOfTheSameNameIsAlreadyAdded();

private:
    QString source(const QString &name, const QByteArray &bytes) const;
    QString workFolder() const { return m_env->path(QStringLiteral("work")); }
    ImportedPhoto imported(const QString &path) const;

    std::unique_ptr<TestEnvironment> m_env;
};

void TestPhotoImport::init()
{
    // Qt Test calls init() and cleanup() around every data row, not just once per test function.
    // refusals() depends on this, as it expects a work folder with no files in it.
    m_env = std::make_unique<TestEnvironment>();
}

void TestPhotoImport::cleanup()
{
    m_env.reset();
}

QString TestPhotoImport::source(const QString &name, const QByteArray &bytes) const
{
    return m_env->writeFile(QStringLiteral("photos/") + name, bytes);
}

// A refusal is logged and replaced by a default ImportedPhoto, so the caller's own comparisons
// report the failure with the reason already in the log. Tests that expect a refusal call
// ImportPhoto directly.
ImportedPhoto TestPhotoImport::imported(const QString &path) const
{
    auto result = ImportPhoto(path, workFolder());
    if (const auto *refusal = std::get_if<ImportRefusal>(&result))
        qWarning() << "refused:" << refusal->message;
    return std::holds_alternative<ImportedPhoto>(result) ? std::get<ImportedPhoto>(result) : ImportedPhoto {};
}

// The stored picture's quadrants, as the decoder of today reads them without turning, are
// compared with the upright working copy's: which quadrant lands top left and top right tells
// each of the eight orientations apart.
void TestPhotoImport::uprightFromEveryOrientation_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("topLeftFrom");
    QTest::addColumn<int>("topRightFrom");

    const QByteArray colour = encoded(quadrants(), "jpeg", 95);
    // Indexed by orientation minus one; each pair names the stored quadrants that end up top left
    // and top right. Orientation 6 has {2, 0}: the stored bottom left moves to the top left and
    // the stored top left to the top right, a clockwise quarter turn.
    const std::array<std::pair<int, int>, 8> corners {{{0, 1}, {1, 0}, {3, 2}, {2, 3}, {0, 2}, {2, 0}, {3, 1}, {1, 3}}};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const auto [topLeft, topRight] = corners[size_t(orientation - 1)];
        QTest::addRow("colour, orientation %d", orientation) << colour << orientation << topLeft << topRight;
    }
    // The remaining rows repeat orientations from the table with other codings, so their corner
    // numbers must agree with it: 6 gives 2 and 0, 8 gives 1 and 3, 3 gives 3 and 2.
    QTest::newRow("progressive, orientation 6") << encoded(quadrants(), "jpeg", 95, true) << 6 << 2 << 0;
    QTest::newRow("grey, orientation 8") << encoded(quadrants(QImage::Format_Grayscale8), "jpeg", 95) << 8 << 1 << 3;
    QTest::newRow("CMYK, orientation 1") << InkJpeg(quadrants(), InkStorage::Cmyk) << 1 << 0 << 1;
    QTest::newRow("CMYK, orientation 6") << InkJpeg(quadrants(), InkStorage::Cmyk) << 6 << 2 << 0;
    QTest::newRow("YCCK, orientation 3") << InkJpeg(quadrants(), InkStorage::Ycck) << 3 << 3 << 2;
}

void TestPhotoImport::uprightFromEveryOrientation()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(int, orientation);
    QFETCH(int, topLeftFrom);
    QFETCH(int, topRightFrom);
    const QString path = source(
        QStringLiteral("IMG_0001.jpg"), CameraFixtures::WithExif(jpeg, CameraFixtures::ExifBlock(orientation, true)));
    const QImage stored = ImageServices::loadPhoto(path).value();

    const ImportedPhoto photo = imported(path);
    const QImage upright = ImageServices::loadPhoto(photo.workingPath).value_or(QImage());
    // Orientations 5 to 8 include a quarter turn or a flip across a diagonal, so width and height
    // change places.
    const QSize uprightSize = orientation >= 5 ? kStoredSize.transposed() : kStoredSize;
    QCOMPARE(upright.size(), uprightSize);
    QCOMPARE(photo.fullSize, uprightSize);
    QCOMPARE(photo.thumbnail, ImageServices::loadFitted(photo.workingPath, kThumbnailBox)->picture);
    QVERIFY(
        closeTo(upright.pixel(quadrantCentre(uprightSize, 0)), stored.pixel(quadrantCentre(kStoredSize, topLeftFrom))));
    QVERIFY(closeTo(
        upright.pixel(quadrantCentre(uprightSize, 1)), stored.pixel(quadrantCentre(kStoredSize, topRightFrom))));

    const QByteArray working = readFile(photo.workingPath);
    if (orientation == 1) { // the file itself, camera data and all: it never leaves the machine as it is
        QCOMPARE(working, readFile(path));
        QVERIFY(photo.steps.isEmpty());
        return;
    }
    // Turning has to be the first step recorded, with the EXIF orientation number as its text.
    QCOMPARE(photo.steps.first(), (Step {Step::Rotated, QString::number(orientation)}));
    QVERIFY(photo.steps.contains(Step {Step::MetadataDropped, QString()}));
    // Searches the raw bytes of the whole file and not its parsed metadata, so camera data left in
    // any segment would be found.
    QVERIFY(!working.contains("Exif"));
    QVERIFY(!working.contains(CameraFixtures::kMaker));
    QVERIFY(!working.contains(CameraFixtures::LatitudeBytes()));
}

void TestPhotoImport::plainJpegIsCopiedAsItIs()
{
    QImage tagged = quadrants();
    tagged.setColorSpace(QColorSpace::SRgb);
    // Phones append a video or more pictures after the end of image: the photograph is whole.
    const QString path = source(QStringLiteral("srgb.jpeg"), encoded(tagged, "jpeg", 90) + "ftypmp42\xFF\xD8\x00");

    const ImportedPhoto photo = imported(path);
    // Comparing whole files covers the bytes appended after the end of image too: the copy is
    // neither encoded again nor trimmed.
    QCOMPARE(readFile(photo.workingPath), readFile(path));
    QCOMPARE(photo.workingPath, QDir(workFolder()).filePath(QStringLiteral("srgb.jpeg")));
    QVERIFY(photo.steps.isEmpty());
    QCOMPARE(photo.thumbnail, ImageServices::loadFitted(path, kThumbnailBox)->picture);
}

// Patches of a photograph with a colour profile come out as a reference conversion gives them: wide
// gamut RGB as the colour spaces' published primaries and curves give it, printing inks as Little
// CMS makes them through the press's profile, linear grey as its light. The working copy carries
// no profile but sRGB's: any other would describe colours its pixels no longer hold.
void TestPhotoImport::coloursConvertedToSrgb_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QList<QColor>>("expected"); // by quadrant
    QTest::addColumn<double>("maxDeltaE");

    // Reads the quadrant colours' numbers as values of the given space and works out which sRGB
    // colours they stand for.
    const auto fromRgb = [](const Reference::Space &space) {
        QList<QColor> colours;
        for (const QColor &colour : kQuadrantColours)
            colours << Reference::toSrgb(colour, space);
        return colours;
    };
    QImage adobe = quadrants();
    // setColorSpace() only labels the pixels and leaves their numbers alone. The same numbers now
    // mean other colours, which is what fromRgb() assumes; converting the picture here would
    // cancel the effect under test.
    adobe.setColorSpace(QColorSpace::AdobeRgb);
    QImage p3 = quadrants();
    p3.setColorSpace(QColorSpace::DisplayP3);
    QTest::newRow("Adobe RGB PNG") << "adobe.png" << encoded(adobe, "png") << "Adobe RGB"
                                   << fromRgb(Reference::kAdobeRgb) << 1.5;
    QTest::newRow("Adobe RGB WebP") << "adobe.webp" << encoded(adobe, "webp", 100) << "Adobe RGB"
                                    << fromRgb(Reference::kAdobeRgb) << 1.5;
    QTest::newRow("Display P3 JPEG") << "p3.jpg" << encoded(p3, "jpeg", 100) << "Display P3"
                                     << fromRgb(Reference::kDisplayP3) << 2.0;
    QTest::newRow("Display P3 HEIC") << "p3.heic"
                                     << CameraFixtures::Heic(p3, QColorSpace(QColorSpace::DisplayP3).iccProfile())
                                     << "Display P3" << fromRgb(Reference::kDisplayP3) << 3.0;

    // Both ink rows share this list: CMYK and YCCK are two ways of storing the same picture and
    // must come out alike.
    QList<QColor> pressed;
    for (const QColor &colour : kQuadrantColours)
        pressed << ProfileFixtures::PressColour(colour.rgb());
    const QByteArray press = ProfileFixtures::PressProfile();
    QTest::newRow("CMYK JPEG") << "catalogue.jpg"
                               << ProfileFixtures::WithProfile(InkJpeg(quadrants(), InkStorage::Cmyk), press)
                               << ProfileFixtures::kPressDescription << pressed << 1.5;
    QTest::newRow("YCCK JPEG") << "catalogue.jpeg"
                               << ProfileFixtures::WithProfile(InkJpeg(quadrants(), InkStorage::Ycck), press)
                               << ProfileFixtures::kPressDescription << pressed << 1.5;

    const QImage grey = quadrants(QImage::Format_Grayscale8);
    QList<QColor> lit;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // Takes the grey level itself as linear light and then applies the sRGB curve. A level of
        // 128 is 0.502 of full light and is expected as about 188. Levels are read back from the
        // grey picture so that its rounding is included.
        const double light = qGray(grey.pixel(quadrantCentre(kStoredSize, quadrant))) / 255.0;
        lit << QColor::fromRgbF(float(Reference::srgbEncoded(light)), float(Reference::srgbEncoded(light)),
            float(Reference::srgbEncoded(light)));
    }
    QTest::newRow("grey JPEG") << "scan.jpg"
                               << ProfileFixtures::WithProfile(
                                      encoded(grey, "jpeg", 95), ProfileFixtures::GreyProfile())
                               << ProfileFixtures::kGreyDescription << lit << 1.5;
}

void TestPhotoImport::coloursConvertedToSrgb()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, profile);
    QFETCH(QList<QColor>, expected);
    QFETCH(double, maxDeltaE);

    const ImportedPhoto photo = imported(source(name, bytes));
    QVERIFY(photo.steps.contains(Step {Step::ColourConverted, profile}));
    QVERIFY(ProfileFixtures::CarriesSrgbOrNoProfile(readFile(photo.workingPath)));
    const QImage upright = ImageServices::loadPhoto(photo.workingPath).value_or(QImage());
    // A failed load gives a null image, and this check ends the test before any pixel of it is
    // read.
    QCOMPARE(upright.size(), kStoredSize);
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const QColor actual = upright.pixelColor(quadrantCentre(kStoredSize, quadrant));
        const double deltaE = Reference::deltaE(actual, expected[quadrant]);
        QVERIFY2(deltaE <= maxDeltaE,
            qPrintable(QStringLiteral("quadrant %1: %2 for %3, ΔE %4")
                           .arg(quadrant)
                           .arg(actual.name(), expected[quadrant].name())
                           .arg(deltaE)));
    }
}

// Transparency decides the working format in these rows: pictures with a transparent quadrant
// expect PNG, the opaque ones JPEG, even when the source was a PNG. Having an alpha channel is not
// enough, as the opaque 32-bit BMP shows.
void TestPhotoImport::everyFormatBecomesAWorkingCopy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("workingFormat");
    QTest::addColumn<QString>("convertedFrom"); // empty: the working copy keeps the format
    QTest::addColumn<bool>("lastTransparent");
    // Allowed difference per channel: 1 where the working copy is PNG, 4 where a PNG or BMP is
    // coded once as JPEG, and 12 for the opaque WebP and HEIC sources.
    QTest::addColumn<int>("tolerance");

    const QImage opaque = quadrants();
    QTest::newRow("PNG with transparency") << "clear.png" << encoded(quadrants(QImage::Format_ARGB32, true), "png")
                                           << QByteArray("png") << QString() << true << 1;
    QTest::newRow("16-bit PNG") << "deep.png" << encoded(quadrants(QImage::Format_RGBX64), "png") << QByteArray("jpeg")
                                << "PNG" << false << 4;
    QTest::newRow("16-bit PNG with transparency")
        << "deepclear.png" << encoded(quadrants(QImage::Format_RGBA64, true), "png") << QByteArray("png") << QString()
        << true << 1;
    QTest::newRow("palette PNG") << "palette.png" << encoded(quadrants(QImage::Format_Indexed8), "png")
                                 << QByteArray("jpeg") << "PNG" << false << 4;
    QTest::newRow("32-bit BMP") << "deep.bmp" << encoded(quadrants(QImage::Format_ARGB32), "bmp") << QByteArray("jpeg")
                                << "BMP" << false << 4;
    QTest::newRow("WebP") << "photo.webp" << encoded(opaque, "webp", 90) << QByteArray("jpeg") << "WebP" << false << 12;
    QTest::newRow("WebP with transparency")
        << "clear.webp" << encoded(quadrants(QImage::Format_ARGB32, true), "webp", 100) << QByteArray("png") << "WebP"
        << true << 1;
    QTest::newRow("HEIC") << "IMG_0002.HEIC" << CameraFixtures::Heic(opaque) << QByteArray("jpeg") << "HEIC" << false
                          << 12;
}

void TestPhotoImport::everyFormatBecomesAWorkingCopy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, workingFormat);
    QFETCH(QString, convertedFrom);
    QFETCH(bool, lastTransparent);
    QFETCH(int, tolerance);

    const ImportedPhoto photo = imported(source(name, bytes));
    // The name is kept in full even when the format changes, so photo.webp is expected to hold
    // JPEG data. The extension therefore says nothing reliable about a working copy's content.
    QCOMPARE(photo.workingPath, QDir(workFolder()).filePath(name));
    QCOMPARE(photo.fullSize, kStoredSize);
    QCOMPARE(QImageReader(photo.workingPath).format(), workingFormat);
    QCOMPARE(photo.steps.contains(Step {Step::FormatConverted, convertedFrom}), !convertedFrom.isEmpty());
    const QImage onWhite = ImageServices::loadPhoto(photo.workingPath).value_or(QImage());
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool clear = lastTransparent && quadrant == 3;
        // loadPhoto() is expected to lay transparent areas on white, so the clear quadrant
        // compares as white here.
        const QRgb expected = clear ? qRgb(255, 255, 255) : kQuadrantColours[size_t(quadrant)].rgb();
        const QRgb actual = onWhite.pixel(quadrantCentre(kStoredSize, quadrant));
        QVERIFY2(closeTo(actual, expected, tolerance),
            qPrintable(QStringLiteral("quadrant %1: %2 for %3").arg(quadrant).arg(actual, 0, 16).arg(expected, 0, 16)));
    }
    // Opens the file directly, without the white background, to prove that the transparency itself
    // was stored.
    if (lastTransparent)
        QCOMPARE(qAlpha(QImage(photo.workingPath).pixel(quadrantCentre(kStoredSize, 3))), 0);
}

void TestPhotoImport::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("saying");

    const QByteArray jpeg = encoded(quadrants(), "jpeg");
    // The first two bytes are the JPEG start marker, so the file is still recognised as a JPEG and
    // counts as damaged, not as an unsupported format.
    QTest::newRow("damaged JPEG") << "broken.jpg" << jpeg.left(2) + QByteArray(200, '\x55')
                                  << int(ImportRefusal::Damaged) << "손상";
    // QByteArray("") is empty but not null, so a file of zero bytes is written. The row named
    // "missing" passes a null array and gets no file.
    QTest::newRow("empty file named as a photograph")
        << "empty.png" << QByteArray("") << int(ImportRefusal::Damaged) << "손상";
    QTest::newRow("damaged HEIC") << "broken.heic" << CameraFixtures::Heic(quadrants()).left(60)
                                  << int(ImportRefusal::Damaged) << "손상";
    QTest::newRow("TIFF") << "scan.tif" << encoded(quadrants(), "tiff") << int(ImportRefusal::Unsupported) << "형식";
    QTest::newRow("text") << "notes.txt" << QByteArray("not a photograph") << int(ImportRefusal::Unsupported) << "형식";
    // 40000 × 30000 is 1,200,000,000 pixels, well above the limit of 268,435,456 quoted in the
    // message. Only the header claims this size, so the refusal has to come from the header.
    QTest::newRow("too large") << "huge.jpg" << claimingSize(QSize(40000, 30000)) << int(ImportRefusal::TooLarge)
                               << "40000 × 30000 픽셀). 사진 한 장은 268,435,456 픽셀까지";
    QTest::newRow("missing") << "gone.jpg" << QByteArray() << int(ImportRefusal::Unreadable) << "열 수 없습니다";
    // Three fifths of the file leaves the header whole and ends inside the picture data. That
    // separates a file cut short from a damaged one, which has its own reason and message.
    QTest::newRow("JPEG cut short") << "cut.jpg" << jpeg.left(jpeg.size() * 3 / 5) << int(ImportRefusal::CutShort)
                                    << "잘려";
    const QByteArray png = encoded(quadrants(), "png");
    QTest::newRow("PNG cut short") << "cut.png" << png.left(png.size() * 3 / 5) << int(ImportRefusal::CutShort)
                                   << "잘려";
    // 101 is the smallest count above the limit of 100 named in the message.
    QTest::newRow("101 scans") << "scans.jpg" << WithRepeatedScans(64, 48, 101) << int(ImportRefusal::TooManyScans)
                               << "JPEG 스캔이 100개가 넘어";
}

void TestPhotoImport::refusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(QString, saying);
    const QString path = bytes.isNull() ? m_env->path(QStringLiteral("photos/") + name) : source(name, bytes);

    const auto result = ImportPhoto(path, workFolder());
    QVERIFY(std::holds_alternative<ImportRefusal>(result));
    const ImportRefusal refusal = std::get<ImportRefusal>(result);
    QCOMPARE(int(refusal.reason), reason);
    QVERIFY2(refusal.message.startsWith(name) && refusal.message.contains(saying), qPrintable(refusal.message));
    // A refused photograph must leave nothing behind, not even a partly written working copy.
    QVERIFY(QDir(workFolder()).entryList(QDir::Files).isEmpty());
}

// The second of two photographs with one file name is not added, and what was added stays.
void TestPhotoImport::aSecondFileOfTheSameNameIsAlreadyAdded()
{
    const QString first = source(QStringLiteral("IMG_0001.jpg"), encoded(quadrants(), "jpeg"));
    // Mirrored so that its bytes differ from the first file's; otherwise the final comparison
    // could not tell whether the working copy had been overwritten.
    const QString second
        = m_env->writeFile(QStringLiteral("other/IMG_0001.jpg"), encoded(quadrants().mirrored(), "jpeg"));
    QVERIFY(std::holds_alternative<ImportedPhoto>(ImportPhoto(first, workFolder())));

    const auto again = ImportPhoto(second, workFolder());
    QVERIFY(std::holds_alternative<ImportRefusal>(again));
    QCOMPARE(std::get<ImportRefusal>(again).reason, ImportRefusal::AlreadyAdded);
    QCOMPARE(readFile(QDir(workFolder()).filePath(QStringLiteral("IMG_0001.jpg"))), readFile(first));
}

QTEST_GUILESS_MAIN(TestPhotoImport)
#include "tst_photoimport.moc"

/*
 * Draws a synthetic photograph and makes awkward JPEGs from it by editing the encoded bytes. The
 * edits find their place by searching for two-byte markers, which compressed JPEG data does not
 * contain by chance, since a 0xFF there is followed by a zero byte. Where the expected markers are
 * missing, these functions return an empty array, which a caller can test for.
 */
#include "photos.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QFileInfo>
#include <QPainter>

QImage MakePhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, QColor(230, 220, 200));
    background.setColorAt(1, QColor(60, 80, 120));
    painter.fillRect(photo.rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 30));
    painter.drawEllipse(QRectF(width * 0.2, height * 0.25, width * 0.35, height * 0.4));
    painter.setBrush(QColor(20, 120, 60));
    painter.drawRect(QRectF(width * 0.6, height * 0.1, width * 0.25, height * 0.7));
    return photo;
}

bool WritePhoto(const QString &path, int width, int height)
{
    // save() does not create folders. A failure here shows up as a failed save.
    QDir().mkpath(QFileInfo(path).path());
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp"))
        return MakePhoto(width, height).save(path);
    return MakePhoto(width, height).save(path, "JPEG", 92);
}

namespace {

// Progressive writing splits the picture into several scans, which both callers below depend on;
// empty when encoding fails.
QByteArray progressive(int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    return writer.write(MakePhoto(width, height)) ? bytes : QByteArray();
}

} // namespace

QByteArray DamagedPastItsHeader(int width, int height)
{
    QByteArray bytes = progressive(width, height);
    const qsizetype firstScan = bytes.indexOf("\xFF\xDA");
    // Searching from two bytes on skips the first scan's own marker.
    const qsizetype secondScan = bytes.indexOf("\xFF\xDA", firstScan + 2);
    if (firstScan < 0 || secondScan < 0)
        return {};
    bytes[secondScan + 5] = char(9); // marker, length (2 bytes), component count, then the first component's id
    return bytes;
}

QByteArray WithRepeatedScans(int width, int height, int scans)
{
    QByteArray bytes = progressive(width, height);
    const int written = int(bytes.count("\xFF\xDA"));
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    const qsizetype end = bytes.lastIndexOf("\xFF\xD9");
    if (written == 0 || written > scans || lastScan < 0 || end < lastScan)
        return {};
    // If the encoder wrote 10 scans and 150 are asked for, the last one, header and data, is added
    // 140 times just before the end-of-image marker. With equal counts nothing is added.
    const QByteArray repeated = bytes.mid(lastScan, end - lastScan).repeated(scans - written);
    return bytes.insert(end, repeated);
}

QByteArray ClaimingHugeSize(QByteArray jpeg)
{
    // This marker opens a baseline frame only; a progressive JPEG has another one and gives an
    // empty result.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    // After the marker come the length (2 bytes) and the precision (1), so the height is at 5 and
    // 6 and the width at 7 and 8.
    for (const qsizetype at : {frame + 5, frame + 6, frame + 7, frame + 8})
        jpeg[at] = '\xFF';
    return jpeg;
}

// The loops follow a's size, so b must be as large and a must not be empty. Pictures that differ
// by 30 in red alone give 10.
double MeanDifference(const QImage &a, const QImage &b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * a.width() * a.height());
}

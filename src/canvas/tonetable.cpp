#include "tonetable.h"

#include <algorithm>

namespace ToneTable {

namespace {

constexpr float kContrastUnit = 100.0f;
constexpr float kMidGrey = 128.0f;
constexpr int kBytesPer24BitPixel = 3;

void mapOpaqueRow(const QRgb *source, QRgb *target, int width, const Table &t)
{
    for (int x = 0; x < width; ++x) {
        const QRgb p = source[x];
        target[x] = qRgb(t[size_t(qRed(p))], t[size_t(qGreen(p))], t[size_t(qBlue(p))]);
    }
}

void mapAlphaRow(const QRgb *source, QRgb *target, int width, const Table &t)
{
    for (int x = 0; x < width; ++x) {
        const QRgb p = source[x];
        target[x] = qRgba(t[size_t(qRed(p))], t[size_t(qGreen(p))], t[size_t(qBlue(p))], t[size_t(qAlpha(p))]);
    }
}

void mapByteRow(const uchar *source, uchar *target, int count, const Table &t)
{
    for (int i = 0; i < count; ++i)
        target[i] = t[source[i]];
}

} // namespace

Table Build(int contrast, int brightness)
{
    const float k = (float(contrast) + kContrastUnit) / kContrastUnit;
    const float offset = float(brightness) + kMidGrey;
    Table table {};
    for (int i = 0; i < int(table.size()); ++i) {
        const int value = int(k * (float(i) - kMidGrey) + offset + 0.5f);
        table[size_t(i)] = uchar(std::clamp(value, 0, 255));
    }
    return table;
}

bool Supports(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return true;
    default:
        return false;
    }
}

void Map(const QImage &from, QImage &to, const Table &table)
{
    if (!Supports(from.format())) {
        to = from;
        return;
    }
    const bool reusable = to.size() == from.size() && to.format() == from.format() && to.isDetached()
        && to.constBits() != from.constBits();
    if (!reusable)
        to = QImage(from.size(), from.format());
    const int width = from.width();
    for (int y = 0; y < from.height(); ++y) {
        const uchar *source = from.constScanLine(y);
        uchar *target = to.scanLine(y);
        switch (from.format()) {
        case QImage::Format_RGB32:
            mapOpaqueRow(reinterpret_cast<const QRgb *>(source), reinterpret_cast<QRgb *>(target), width, table);
            break;
        case QImage::Format_ARGB32:
            mapAlphaRow(reinterpret_cast<const QRgb *>(source), reinterpret_cast<QRgb *>(target), width, table);
            break;
        default: // 24-bit: the row's colour bytes, not its padding
            mapByteRow(source, target, width * kBytesPer24BitPixel, table);
            break;
        }
    }
}

} // namespace ToneTable

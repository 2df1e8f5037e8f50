#include "naturalphoto.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {

// Layers of smooth colour noise from coarse to fine (cells across, weight) plus a little grain:
// shading, texture and sensor noise, which make a camera JPEG as large and as slow to decode as
// it is.
constexpr int kLayers[][2] = {{6, 100}, {24, 60}, {96, 40}, {400, 25}, {1300, 12}};
constexpr int kGrain = 6;

QImage noiseLayer(QRandomGenerator &random, int cells, QSize size)
{
    QImage coarse(cells, cells * 3 / 4, QImage::Format_RGB32);
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x)
            coarse.setPixel(x, y, qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    }
    return coarse.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage NaturalPhoto(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<int> sum(size_t(size.width()) * size.height() * 3, 0);
    int total = 0;
    for (const auto &[cells, weight] : kLayers) {
        const QImage layer = noiseLayer(random, cells, size);
        total += weight;
        size_t i = 0;
        for (int y = 0; y < layer.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
            for (int x = 0; x < layer.width(); ++x, i += 3) {
                sum[i] += qRed(row[x]) * weight;
                sum[i + 1] += qGreen(row[x]) * weight;
                sum[i + 2] += qBlue(row[x]) * weight;
            }
        }
    }
    QImage photo(size, QImage::Format_RGB32);
    size_t i = 0;
    for (int y = 0; y < photo.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x, i += 3) {
            const int grain = random.bounded(2 * kGrain + 1) - kGrain;
            const auto channel = [&](size_t k) { return std::clamp(sum[k] / total + grain, 0, 255); };
            row[x] = qRgb(channel(i), channel(i + 1), channel(i + 2));
        }
    }
    return photo;
}

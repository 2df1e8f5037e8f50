// Making the 140 x 140 thumbnail of a photograph as it is added, against vipsthumbnail
// (shrink-on-load) on the same files. Each round runs both, in alternating order, as one process
// that reads every photograph several times and writes its thumbnail, so start-up costs little
// per photograph; the thumbnail made inside this process is timed too.
// Run: bench_thumbnail [photographs] [rounds]

#include "editor/imgfile.h"
#include "support/imageservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize kPhotoSize(4000, 3000); // 12 megapixels
constexpr int kPhotoQuality = 92;
constexpr int kDefaultPhotos = 6;
constexpr int kDefaultRounds = 5;
constexpr int kPassesPerProcess = 4;
const QString kChildMode = QStringLiteral("--batch");
const QString kVips = QStringLiteral("vipsthumbnail");

// Layers of smooth colour noise from coarse to fine (cells across, weight) plus a little grain:
// shading, texture and sensor noise, which make a camera JPEG as large and as slow to decode as
// it is.
constexpr int kLayers[][2] = {{6, 100}, {24, 60}, {96, 40}, {400, 25}, {1300, 12}};
constexpr int kGrain = 6;

QImage noiseLayer(QRandomGenerator &random, int cells)
{
    QImage coarse(cells, cells * 3 / 4, QImage::Format_RGB32);
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x)
            coarse.setPixel(x, y, qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    }
    return coarse.scaled(kPhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage naturalPhoto(quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<int> sum(size_t(kPhotoSize.width()) * kPhotoSize.height() * 3, 0);
    int total = 0;
    for (const auto &[cells, weight] : kLayers) {
        const QImage layer = noiseLayer(random, cells);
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
    QImage photo(kPhotoSize, QImage::Format_RGB32);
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

// The child: a thumbnail of every input, written as "<name>_ours.jpg" into the output folder, as
// vipsthumbnail writes its own.
int makeThumbnails(const QString &outputFolder, const QStringList &inputs)
{
    for (const QString &input : inputs) {
        CImgFile image;
        image.workingPath = input;
        const QString output = QDir(outputFolder).filePath(QFileInfo(input).baseName() + QStringLiteral("_ours.jpg"));
        if (!image.MakeThumbnail() || !ImageServices::saveJpeg(image.thumbnail, output, 0)) {
            std::fprintf(stderr, "no thumbnail of %s\n", qPrintable(input));
            return 1;
        }
    }
    return 0;
}

double timedProcess(const QString &program, const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e6;
}

double timedInProcess(const QString &input)
{
    QElapsedTimer timer;
    timer.start();
    CImgFile image;
    image.workingPath = input;
    if (!image.MakeThumbnail())
        qFatal("no thumbnail of %s", qPrintable(input));
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 3 && args.at(1) == kChildMode)
        return makeThumbnails(args.at(2), args.mid(3));

    const QString vips = QStandardPaths::findExecutable(kVips);
    if (vips.isEmpty()) {
        std::fprintf(stderr, "vipsthumbnail is not installed (Debian package libvips-tools)\n");
        return 1;
    }
    const int photos = args.size() > 1 ? std::max(1, args.at(1).toInt()) : kDefaultPhotos;
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : kDefaultRounds;
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < photos; ++i) {
        files << dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (!naturalPhoto(quint32(1000 + i)).save(files.last(), "JPEG", kPhotoQuality))
            qFatal("cannot write %s", qPrintable(files.last()));
        std::printf("photograph %d: %lld bytes\n", i + 1, QFileInfo(files.last()).size());
    }

    QStringList batch;
    for (int pass = 0; pass < kPassesPerProcess; ++pass)
        batch += files;
    const double perProcess = batch.size();
    const QStringList oursArguments = QStringList {kChildMode, dir.path()} + batch;
    const QStringList vipsArguments = batch
        + QStringList {QStringLiteral("-s"), QStringLiteral("140x140"), QStringLiteral("-o"),
            dir.filePath(QStringLiteral("%s_vips.jpg"))};
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> oursMs, vipsMs, insideMs;
    for (int round = 0; round < rounds; ++round) {
        const auto runOurs = [&] { oursMs.push_back(timedProcess(self, oursArguments) / perProcess); };
        const auto runVips = [&] { vipsMs.push_back(timedProcess(vips, vipsArguments) / perProcess); };
        if (round % 2 == 0) {
            runOurs();
            runVips();
        } else {
            runVips();
            runOurs();
        }
        for (const QString &file : files)
            insideMs.push_back(timedInProcess(file));
    }

    const double ours = median(oursMs);
    const double theirs = median(vipsMs);
    const double inside = median(insideMs);
    std::printf("%d photographs of %dx%d at quality %d; %d rounds of %d thumbnails per process; medians per "
                "photograph:\n",
        photos, kPhotoSize.width(), kPhotoSize.height(), kPhotoQuality, rounds, int(perProcess));
    std::printf("  vipsthumbnail:                      %7.1f ms\n", theirs);
    std::printf("  MakeThumbnail, same harness:        %7.1f ms\n", ours);
    std::printf("  MakeThumbnail inside this process:  %7.1f ms\n", inside);
    std::printf("ratio MakeThumbnail / vipsthumbnail: %.2f (goal <= 0.90)\n", ours / theirs);
    std::printf("ratio inside this process / vipsthumbnail: %.2f\n", inside / theirs);
    return 0;
}

// Making the 140 x 140 thumbnail of a photograph as it is added, against vipsthumbnail
// (shrink-on-load) on the same files. Each round runs both, in alternating order, as one process
// that reads every photograph several times and writes its thumbnail, so start-up costs little
// per photograph; the thumbnail made inside this process is timed too.
// Run: bench_thumbnail [photographs] [rounds]

#include "machinestate.h"
#include "median.h"
#include "naturalphoto.h"
#include "product/imgfile.h"
#include "support/imageservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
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
// With the default six photographs, one process makes 6 x 4 = 24 thumbnails, so its start-up is
// spread over 24 of them.
constexpr int kPassesPerProcess = 4;
const QString kChildMode = QStringLiteral("--batch");
const QString kVips = QStringLiteral("vipsthumbnail");

// The child: a thumbnail of every input, written as "<name>_ours.jpg" into the output folder, as
// vipsthumbnail writes its own.
int makeThumbnails(const QString &outputFolder, const QStringList &inputs)
{
    for (const QString &input : inputs) {
        CImgFile image;
        image.workingPath = input;
        // baseName() ends at the first dot, so photo0.jpg becomes photo0_ours.jpg. A photograph
        // that comes round again in a later pass overwrites its own earlier output.
        const QString output = QDir(outputFolder).filePath(QFileInfo(input).baseName() + QStringLiteral("_ours.jpg"));
        // One failure ends the whole batch with exit code 1, which timedProcess in the parent
        // treats as fatal, so a batch cut short never enters the medians.
        if (!image.MakeThumbnail() || !ImageServices::saveJpeg(image.thumbnail, output, 0)) {
            std::fprintf(stderr, "no thumbnail of %s\n", qPrintable(input));
            return 1;
        }
    }
    return 0;
}

// Wall-clock milliseconds from just before the process is started until it has ended, so start-up,
// decoding and writing the output all count. There is no time limit, and a crash or a non-zero
// exit code ends the benchmark.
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

// Times a single thumbnail with no process start and no saving of the result, so this figure
// covers less work than the two process figures. A new CImgFile is used each time.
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Handled before the search for vipsthumbnail and before any photograph is generated, since
    // the child needs neither. The size check asks for an output folder and at least one input
    // after the option.
    if (args.size() > 3 && args.at(1) == kChildMode)
        return makeThumbnails(args.at(2), args.mid(3));

    const QString vips = QStandardPaths::findExecutable(kVips);
    if (vips.isEmpty()) {
        std::fprintf(stderr, "vipsthumbnail is not installed (Debian package libvips-tools)\n");
        return 1;
    }
    // toInt() gives 0 for text that is not a number, which max() raises to 1.
    const int photos = args.size() > 1 ? std::max(1, args.at(1).toInt()) : kDefaultPhotos;
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : kDefaultRounds;
    std::printf("load before: %s\n", loadAverage().constData());
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < photos; ++i) {
        files << dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        // The seed depends on the index alone, so every run asks for the same series of pictures.
        if (!NaturalPhoto(kPhotoSize, quint32(1000 + i)).save(files.last(), "JPEG", kPhotoQuality))
            qFatal("cannot write %s", qPrintable(files.last()));
        std::printf("photograph %d: %lld bytes\n", i + 1, QFileInfo(files.last()).size());
    }

    QStringList batch;
    for (int pass = 0; pass < kPassesPerProcess; ++pass)
        batch += files;
    // Divides the time of a whole process down to one thumbnail: with 24 in the batch, 1200 ms
    // counts as 50 ms.
    const double perProcess = batch.size();
    const QStringList oursArguments = QStringList {kChildMode, dir.path()} + batch;
    // vipsthumbnail itself replaces %s with the input's base name, giving photo0_vips.jpg beside
    // photo0_ours.jpg, so neither program overwrites the other's output.
    const QStringList vipsArguments = batch
        + QStringList {QStringLiteral("-s"), QStringLiteral("140x140"), QStringLiteral("-o"),
            dir.filePath(QStringLiteral("%s_vips.jpg"))};
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> oursMs, vipsMs, insideMs;
    for (int round = 0; round < rounds; ++round) {
        const auto runOurs = [&] { oursMs.push_back(timedProcess(self, oursArguments) / perProcess); };
        const auto runVips = [&] { vipsMs.push_back(timedProcess(vips, vipsArguments) / perProcess); };
        // Swapping the order keeps one program from having the same place in every round; with
        // five rounds ours goes first in rounds 0, 2 and 4.
        if (round % 2 == 0) {
            runOurs();
            runVips();
        } else {
            runVips();
            runOurs();
        }
        // Gives one sample per photograph and round, 30 by default, where each process series has
        // one per round.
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
    // A ratio of times, so below 1 means MakeThumbnail is the faster.
    std::printf("ratio MakeThumbnail / vipsthumbnail: %.2f (goal <= 0.90)\n", ours / theirs);
    std::printf("ratio inside this process / vipsthumbnail: %.2f\n", inside / theirs);
    std::printf("load after: %s\n", loadAverage().constData());
    return 0;
}

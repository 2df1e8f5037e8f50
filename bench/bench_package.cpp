// Saving a product: every photograph's package pictures and the product XML written into the work
// folder, then the archive built, against a plain djpeg decode of the same photographs. The two
// are timed in alternating order, round after round, and compared per photograph, in wall-clock
// and in processor time, for products of 1, 5 and 20 photographs (or the counts given).
// Run: bench_package [rounds] [photographs ...]

#include "median.h"
#include "naturalphoto.h"
#include "package/packagewriter.h"
#include "product/openproduct.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr QSize kPhotoSize(4000, 3000); // 12 megapixels
constexpr int kPhotoQuality = 92;
constexpr int kDefaultRounds = 5;
const QList<int> kDefaultCounts {1, 5, 20};
// The goals per photograph: a single photograph has nothing to overlap its decode with.
constexpr double kGoalOne = 2.5;
constexpr double kGoalTwenty = 1.6;

QByteArray goalFor(int photos)
{
    if (photos == 1)
        return QByteArray::number(kGoalOne, 'f', 1);
    return photos == 20 ? QByteArray::number(kGoalTwenty, 'f', 1) : QByteArray("-");
}
const QString kDjpeg = QStringLiteral("djpeg");

// What the process has used so far; djpeg runs as its children.
struct Usage
{
    double cpuMs = 0; // user and system time
    double childrenCpuMs = 0;
    long pageFaults = 0; // first touches of memory, which this kind of machine makes expensive

    static Usage now()
    {
        const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        rusage self {};
        rusage children {};
        getrusage(RUSAGE_SELF, &self);
        getrusage(RUSAGE_CHILDREN, &children);
        return {ms(self.ru_utime) + ms(self.ru_stime), ms(children.ru_utime) + ms(children.ru_stime), self.ru_minflt};
    }
};

struct Timing
{
    double wallMs = 0;
    double cpuMs = 0;
};

// Decodes every photograph with djpeg, one process each, the output discarded.
Timing djpegAll(const QString &djpeg, const QStringList &files)
{
    const Usage before = Usage::now();
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        QProcess process;
        process.start(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qFatal("djpeg failed on %s", qPrintable(file));
    }
    return {timer.nsecsElapsed() / 1e6, Usage::now().childrenCpuMs - before.childrenCpuMs};
}

struct SaveTimes
{
    double pictures = 0; // pictures and XML in the work folder
    double zip = 0;
    double cpu = 0;
    long pageFaults = 0;
};

// The machines are shared: how busy this one was puts the figures in their light.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
}

SaveTimes saveOnce(COpenProduct &product, const QString &archive)
{
    const Usage before = Usage::now();
    QElapsedTimer timer;
    timer.start();
    if (!ProductPackage::WritePackageFiles(product, TrueSize::ScreenScale()))
        qFatal("the package files could not be written");
    SaveTimes times;
    times.pictures = timer.nsecsElapsed() / 1e6;
    timer.restart();
    if (!ProductPackage::ZipPackage(product, archive))
        qFatal("the archive could not be built");
    times.zip = timer.nsecsElapsed() / 1e6;
    const Usage after = Usage::now();
    times.cpu = after.cpuMs - before.cpuMs;
    times.pageFaults = after.pageFaults - before.pageFaults;
    return times;
}

struct Result
{
    int photos = 0;
    double djpegMs = 0;
    double saveMs = 0;
    double picturesMs = 0;
    double zipMs = 0;
    double djpegCpuMs = 0;
    double saveCpuMs = 0;
    long faultsPerPhoto = 0;
    qint64 archiveBytes = 0;
};

// Saves a product of these photographs round after round, alternating with djpeg.
Result measure(const QString &djpeg, const QStringList &files, const QString &folder, int rounds)
{
    // An uncalibrated screen: every photograph also gets its 2048-pixel downscaled copy.
    COpenProduct product(QDir(folder).filePath(QStringLiteral("__temp__")));
    for (const QString &file : files) {
        if (!product.AddImageFile(file))
            qFatal("cannot add %s", qPrintable(file));
    }
    product.Header().itemID = QStringLiteral("20240615001");
    const QString archive = QDir(folder).filePath(QStringLiteral("__temp__/20240615001.zip"));
    const int photos = int(files.size());

    std::vector<double> djpegMs, djpegCpuMs, saveMs, saveCpuMs, picturesMs, zipMs;
    Result result;
    for (int round = 0; round < rounds; ++round) {
        const auto runDjpeg = [&] {
            const Timing timing = djpegAll(djpeg, files);
            djpegMs.push_back(timing.wallMs / photos);
            djpegCpuMs.push_back(timing.cpuMs / photos);
        };
        const auto runSave = [&] {
            const SaveTimes times = saveOnce(product, archive);
            picturesMs.push_back(times.pictures / photos);
            zipMs.push_back(times.zip / photos);
            saveMs.push_back((times.pictures + times.zip) / photos);
            saveCpuMs.push_back(times.cpu / photos);
            result.faultsPerPhoto = times.pageFaults / photos;
        };
        if (round % 2 == 0) {
            runDjpeg();
            runSave();
        } else {
            runSave();
            runDjpeg();
        }
    }
    result.photos = photos;
    result.djpegMs = median(djpegMs);
    result.saveMs = median(saveMs);
    result.picturesMs = median(picturesMs);
    result.zipMs = median(zipMs);
    result.djpegCpuMs = median(djpegCpuMs);
    result.saveCpuMs = median(saveCpuMs);
    result.archiveBytes = QFileInfo(archive).size();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString djpeg = QStandardPaths::findExecutable(kDjpeg);
    if (djpeg.isEmpty()) {
        std::fprintf(stderr, "djpeg is not installed (Debian package libjpeg-turbo-progs)\n");
        return 1;
    }
    const int rounds = args.size() > 1 ? std::max(1, args.at(1).toInt()) : kDefaultRounds;
    QList<int> counts;
    for (const QString &arg : args.mid(2))
        counts << std::max(1, arg.toInt());
    if (counts.isEmpty())
        counts = kDefaultCounts;

    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < *std::max_element(counts.begin(), counts.end()); ++i) {
        files << dir.filePath(QStringLiteral("photos/photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        QDir().mkpath(QFileInfo(files.last()).path());
        if (!NaturalPhoto(kPhotoSize, quint32(2000 + i)).save(files.last(), "JPEG", kPhotoQuality))
            qFatal("cannot write %s", qPrintable(files.last()));
    }

    std::printf("photographs of %dx%d at quality %d, %d rounds; medians per photograph, wall-clock and processor "
                "time (djpeg's as its child processes)\n",
        kPhotoSize.width(), kPhotoSize.height(), kPhotoQuality, rounds);
    std::printf("  %6s %9s %9s %9s %9s %7s %6s %11s %9s %6s\n", "photos", "djpeg ms", "save ms", "pictures", "archive",
        "ratio", "goal", "cpu djpeg", "cpu save", "ratio");
    for (const int count : counts) {
        const QString folder = dir.filePath(QStringLiteral("product%1").arg(count));
        const Result r = measure(djpeg, files.mid(0, count), folder, rounds);
        std::printf("  %6d %9.1f %9.1f %9.1f %9.1f %7.2f %6s %11.1f %9.1f %6.2f   (%ld page faults, archive %lld "
                    "bytes)\n",
            r.photos, r.djpegMs, r.saveMs, r.picturesMs, r.zipMs, r.saveMs / r.djpegMs, goalFor(count).constData(),
            r.djpegCpuMs, r.saveCpuMs, r.saveCpuMs / r.djpegCpuMs, r.faultsPerPhoto, r.archiveBytes);
    }
    std::printf("load average now: %s\n", loadAverage().constData());
    return 0;
}

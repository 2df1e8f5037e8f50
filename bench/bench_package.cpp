// Saving a product: every photograph's package pictures and the product XML written into the work
// folder, then the archive built, against a plain djpeg decode of the same photographs. The two
// are timed in alternating order, round after round, and compared per photograph, in wall-clock
// and in processor time, for products of 1, 5 and 20 photographs (or the counts given).
// The first save of a session is what a seller meets after starting the editor: it is timed in a
// fresh process of its own every round, apart from the later saves of one process, which reuse the
// memory of the save before. The peak memory is the save's own: the process's peak is reset just
// before the save, so neither the photographs' generation nor adding them counts.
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
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr QSize kPhotoSize(4000, 3000); // 12 megapixels
constexpr int kPhotoQuality = 92;
constexpr int kDefaultRounds = 5;
const QList<int> kDefaultCounts {1, 5, 20};
// The goals per photograph: a single photograph has nothing to overlap its decode with.
constexpr double kGoalOne = 2.5;
constexpr double kGoalTwenty = 1.3;
const QString kFirstSaveMode = QStringLiteral("--first-save");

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

// A line of /proc/self/status in kB ("VmHWM": the peak resident memory, "VmRSS": now).
long statusKb(const QByteArray &key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// From here on the peak counts from the memory in use now.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (!file.open(QIODevice::WriteOnly) || file.write("5") != 1)
        qFatal("cannot reset the peak memory (/proc/self/clear_refs)");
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

struct Saved
{
    SaveTimes times;
    long peakKb = 0; // the process's peak during the save
    long beforeKb = 0; // in use when the save began
};

Saved measuredSave(COpenProduct &product, const QString &archive)
{
    Saved saved;
    resetPeak();
    saved.beforeKb = statusKb("VmRSS");
    saved.times = saveOnce(product, archive);
    saved.peakKb = statusKb("VmHWM");
    return saved;
}

// An uncalibrated screen: every photograph also gets its 2048-pixel downscaled copy.
std::unique_ptr<COpenProduct> productOf(const QStringList &files, const QString &folder)
{
    auto product = std::make_unique<COpenProduct>(QDir(folder).filePath(QStringLiteral("__temp__")));
    for (const QString &file : files) {
        if (!product->AddImageFile(file))
            qFatal("cannot add %s", qPrintable(file));
    }
    product->Header().itemID = QStringLiteral("20240615001");
    return product;
}

QString archiveIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("__temp__/20240615001.zip"));
}

// The child's side of a first save: the product made, saved once, the figures on standard output.
int firstSaveOf(const QString &folder, const QStringList &files)
{
    const std::unique_ptr<COpenProduct> product = productOf(files, folder);
    const Saved saved = measuredSave(*product, archiveIn(folder));
    std::printf("%f %f %f %ld %ld %ld\n", saved.times.pictures, saved.times.zip, saved.times.cpu,
        saved.times.pageFaults, saved.peakKb, saved.beforeKb);
    return 0;
}

// The first save of a process of its own.
Saved firstSave(const QString &folder, const QStringList &files)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList {kFirstSaveMode, folder} + files);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the first save failed");
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 6)
        qFatal("the first save answered nothing");
    Saved saved;
    saved.times = {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble(), figures[3].toLong()};
    saved.peakKb = figures[4].toLong();
    saved.beforeKb = figures[5].toLong();
    QDir(QDir(folder).filePath(QStringLiteral("__temp__"))).removeRecursively();
    return saved;
}

// Medians per photograph of one kind of save, and the save's memory.
struct Figures
{
    double saveMs = 0;
    double picturesMs = 0;
    double zipMs = 0;
    double cpuMs = 0;
    long faultsPerPhoto = 0;
    double peakMb = 0; // the process's peak during the save
    double aboveMb = 0; // of it, above what the process held when the save began
};

struct Samples
{
    std::vector<double> save, pictures, zip, cpu, peak, above;
    long faults = 0;

    void add(const Saved &saved, int photos)
    {
        save.push_back((saved.times.pictures + saved.times.zip) / photos);
        pictures.push_back(saved.times.pictures / photos);
        zip.push_back(saved.times.zip / photos);
        cpu.push_back(saved.times.cpu / photos);
        peak.push_back(saved.peakKb / 1024.0);
        above.push_back((saved.peakKb - saved.beforeKb) / 1024.0);
        faults = saved.times.pageFaults / photos;
    }
    Figures medians() const
    {
        return {median(save), median(pictures), median(zip), median(cpu), faults, median(peak), median(above)};
    }
};

struct Result
{
    int photos = 0;
    double djpegMs = 0;
    double djpegCpuMs = 0;
    Figures first;
    Figures later;
    double firstMin = 0;
    double firstMax = 0;
    qint64 archiveBytes = 0;
};

// Saves a product of these photographs round after round, alternating with djpeg: a first save
// in a fresh process, then a later save of this process's product.
Result measure(const QString &djpeg, const QStringList &files, const QString &folder, int rounds)
{
    const std::unique_ptr<COpenProduct> product = productOf(files, folder);
    const QString archive = archiveIn(folder);
    const int photos = int(files.size());
    measuredSave(*product, archive); // the first save of this process: the later ones follow it

    std::vector<double> djpegMs, djpegCpuMs;
    Samples first, later;
    const auto runDjpeg = [&] {
        const Timing timing = djpegAll(djpeg, files);
        djpegMs.push_back(timing.wallMs / photos);
        djpegCpuMs.push_back(timing.cpuMs / photos);
    };
    const QString childFolder = QDir(folder).filePath(QStringLiteral("first"));
    for (int round = 0; round < rounds; ++round) {
        const bool djpegFirst = round % 2 == 0;
        if (djpegFirst)
            runDjpeg();
        first.add(firstSave(childFolder, files), photos);
        later.add(measuredSave(*product, archive), photos);
        if (!djpegFirst)
            runDjpeg();
    }
    Result result;
    result.photos = photos;
    result.djpegMs = median(djpegMs);
    result.djpegCpuMs = median(djpegCpuMs);
    result.first = first.medians();
    result.later = later.medians();
    result.firstMin = *std::min_element(first.save.begin(), first.save.end());
    result.firstMax = *std::max_element(first.save.begin(), first.save.end());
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
    if (args.size() > 2 && args.at(1) == kFirstSaveMode)
        return firstSaveOf(args.at(2), args.mid(3));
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

    std::printf("photographs of %dx%d at quality %d, %d rounds; medians per photograph, wall-clock and "
                "processor time (cpu; djpeg's as its child processes); load before: %s\n",
        kPhotoSize.width(), kPhotoSize.height(), kPhotoQuality, rounds, loadAverage().constData());
    for (const int count : counts) {
        const QString folder = dir.filePath(QStringLiteral("product%1").arg(count));
        const Result r = measure(djpeg, files.mid(0, count), folder, rounds);
        const auto line = [&](const char *name, const Figures &f) {
            std::printf(
                "    %-11s %7.1f ms %5.2fx (cpu %5.2fx)  pictures %6.1f  archive %6.1f  peak %5.0f MB (%4.0f MB "
                "above the process before it)  %ld page faults\n",
                name, f.saveMs, f.saveMs / r.djpegMs, f.cpuMs / r.djpegCpuMs, f.picturesMs, f.zipMs, f.peakMb,
                f.aboveMb, f.faultsPerPhoto);
        };
        std::printf(
            "  %d photograph(s): djpeg %.1f ms (cpu %.1f ms); goal for the first save <= %s; archive %lld bytes\n",
            r.photos, r.djpegMs, r.djpegCpuMs, goalFor(count).constData(), r.archiveBytes);
        line("first save", r.first);
        std::printf(
            "    %-11s %7.2f-%.2fx the median djpeg\n", "  range", r.firstMin / r.djpegMs, r.firstMax / r.djpegMs);
        line("later saves", r.later);
    }
    std::printf("load average after: %s\n", loadAverage().constData());
    return 0;
}

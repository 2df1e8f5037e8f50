// Saving a product: every photograph's package pictures and the product XML written into the work
// folder, then the archive built, against a plain djpeg decode of the same photographs. The two
// are timed in alternating order, round after round, and compared per photograph, in wall-clock
// and in processor time, for products of 1, 5 and 20 photographs (or the counts given).
// The first save of a session is what a seller meets after starting the editor: it is timed in a
// fresh process of its own every round, apart from the later saves of one process, which reuse the
// memory of the save before. The peak memory is the save's own: the process's peak is reset just
// before the save, so neither the photographs' generation nor adding them counts. Adding the
// photographs in that fresh process is timed too, with its own peak.
// Run: bench_package [--60mp] [rounds] [photographs ...]   (--60mp: one photograph of 9792 x 6120)

#include "machinestate.h"
#include "median.h"
#include "naturalphoto.h"
#include "package/packagewriter.h"
#include "product/openproduct.h"

#include <QDir>
#include <QElapsedTimer>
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
constexpr QSize kLargePhotoSize(9792, 6120); // 60 megapixels, a full-frame camera's
const QString kLargeOption = QStringLiteral("--60mp");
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

// The child's side of a first save: the photographs added and the product saved once, as a seller
// does after starting the editor, the figures on standard output.
int firstSaveOf(const QString &folder, const QStringList &files)
{
    resetPeak();
    const long beforeAddKb = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<COpenProduct> product = productOf(files, folder);
    const double addMs = timer.nsecsElapsed() / 1e6;
    const long addPeakKb = statusKb("VmHWM");
    const Saved saved = measuredSave(*product, archiveIn(folder));
    std::printf("%f %f %f %ld %ld %ld %f %ld %ld\n", saved.times.pictures, saved.times.zip, saved.times.cpu,
        saved.times.pageFaults, saved.peakKb, saved.beforeKb, addMs, addPeakKb, beforeAddKb);
    return 0;
}

// Adding the photographs in a fresh process.
struct Added
{
    double ms = 0;
    long peakKb = 0;
    long beforeKb = 0;
};

// The first save of a process of its own, and the adding before it.
Saved firstSave(const QString &folder, const QStringList &files, Added &added)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList {kFirstSaveMode, folder} + files);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the first save failed");
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 9)
        qFatal("the first save answered nothing");
    Saved saved;
    saved.times = {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble(), figures[3].toLong()};
    saved.peakKb = figures[4].toLong();
    saved.beforeKb = figures[5].toLong();
    added = {figures[6].toDouble(), figures[7].toLong(), figures[8].toLong()};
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
    std::vector<double> save, pictures, zip, cpu, peak, above, addMs, addPeak, addAbove;
    long faults = 0;

    void add(const Added &added, int photos)
    {
        addMs.push_back(added.ms / photos);
        addPeak.push_back(added.peakKb / 1024.0);
        addAbove.push_back((added.peakKb - added.beforeKb) / 1024.0);
    }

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
    double addMs = 0; // per photograph, in a fresh process
    double addPeakMb = 0;
    double addAboveMb = 0;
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
        Added added;
        first.add(firstSave(childFolder, files, added), photos);
        first.add(added, photos);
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
    result.addMs = median(first.addMs);
    result.addPeakMb = median(first.addPeak);
    result.addAboveMb = median(first.addAbove);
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
    QStringList numbers = args.mid(1);
    const bool large = numbers.removeAll(kLargeOption) > 0;
    const QSize photoSize = large ? kLargePhotoSize : kPhotoSize;
    const int rounds = !numbers.isEmpty() ? std::max(1, numbers.first().toInt()) : kDefaultRounds;
    QList<int> counts;
    for (const QString &arg : numbers.mid(1))
        counts << std::max(1, arg.toInt());
    if (counts.isEmpty())
        counts = large ? QList<int> {1} : kDefaultCounts;

    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < *std::max_element(counts.begin(), counts.end()); ++i) {
        files << dir.filePath(QStringLiteral("photos/photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        QDir().mkpath(QFileInfo(files.last()).path());
        if (!NaturalPhoto(photoSize, quint32(2000 + i)).save(files.last(), "JPEG", kPhotoQuality))
            qFatal("cannot write %s", qPrintable(files.last()));
    }

    std::printf("photographs of %dx%d at quality %d, %d rounds; medians per photograph, wall-clock and "
                "processor time (cpu; djpeg's as its child processes); load before: %s\n",
        photoSize.width(), photoSize.height(), kPhotoQuality, rounds, loadAverage().constData());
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
        std::printf("    %-11s %7.1f ms %5.2fx  peak %5.0f MB (%4.0f MB above the process before it)\n", "adding",
            r.addMs, r.addMs / r.djpegMs, r.addPeakMb, r.addAboveMb);
        line("first save", r.first);
        std::printf(
            "    %-11s %7.2f-%.2fx the median djpeg\n", "  range", r.firstMin / r.djpegMs, r.firstMax / r.djpegMs);
        line("later saves", r.later);
    }
    std::printf("load average after: %s\n", loadAverage().constData());
    return 0;
}

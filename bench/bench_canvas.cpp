// One repaint of the editing canvas showing a 24-megapixel photograph fitted at 1280 x 768,
// against a widget that draws an already-scaled 1280 x 768 picture. The canvas is timed still
// (nothing changed, right after a zoom change, the smooth repaint once that zoom rests, and the
// first paint after a tone slider is released), while the mouse drags (panning the view,
// moving an annotation, and panning zoomed in, where the drag leaves the kept drawing) and while a
// tone slider is dragged. Then showing another photograph of that size, against a djpeg decode
// of it. Measurements alternate with their yardstick; medians are printed.
// Run: bench_canvas [rounds]

#include "annotations/drtextbox.h"
#include "canvas/lmeditctrl.h"
#include "machinestate.h"
#include "median.h"
#include "naturalphoto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr QSize kPhotoSize(6000, 4000);
constexpr QSize kCanvasSize(1280, 768);
constexpr int kPhotoQuality = 92;
constexpr int kDefaultRounds = 40;
constexpr int kNaiveRounds = 5;
constexpr int kSwitchRounds = 8;

QString savePhoto(const QTemporaryDir &dir, const QString &name, quint32 seed)
{
    const QString path = dir.filePath(name);
    if (!NaturalPhoto(kPhotoSize, seed).save(path, "JPEG", kPhotoQuality))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The yardstick: a picture already at screen size, copied in one block.
class CPrescaled final : public QWidget
{
public:
    explicit CPrescaled(QImage picture)
        : m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A djpeg decode of the file, the output discarded: the yardstick of showing a photograph.
qint64 timeDjpeg(const QString &djpeg, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("djpeg failed on %s", qPrintable(file));
    return timer.nsecsElapsed();
}

// First touches of memory so far, which this kind of machine makes expensive.
long pageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

qint64 timeRepaint(QWidget *widget)
{
    QElapsedTimer timer;
    timer.start();
    widget->repaint();
    return timer.nsecsElapsed();
}

double median(const std::vector<qint64> &values)
{
    return ::median(std::vector<double>(values.begin(), values.end())) / 1e6;
}

double mean(const std::vector<qint64> &values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size() / 1e6;
}

struct Case
{
    const char *name;
    std::function<void(int round)> prepare; // before each timed paint
    std::vector<qint64> times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        std::fprintf(stderr, "djpeg is not installed (Debian package libjpeg-turbo-progs)\n");
        return 1;
    }
    const int rounds = args.size() > 1 ? std::max(1, args.at(1).toInt()) : kDefaultRounds;
    const QByteArray loadBefore = loadAverage();
    QTemporaryDir dir;
    const QString photo = savePhoto(dir, QStringLiteral("photo.jpg"), 7);
    const QString another = savePhoto(dir, QStringLiteral("another.jpg"), 8);

    CLmEditCtrl canvas;
    canvas.resize(kCanvasSize);
    canvas.show();
    if (!canvas.LoadImage(photo)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(photo));
        return 1;
    }
    const double fitted = canvas.GetTransform().scaleX;
    CPrescaled yardstick(canvas.GetDisplayImage().scaled(kCanvasSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    yardstick.resize(kCanvasSize);
    yardstick.show();
    QCoreApplication::processEvents();

    auto box = std::make_unique<CDrTextBox>();
    box->cx = 250;
    box->cy = 40;
    box->m_strText = QStringLiteral("상자 text");
    CDrTextBox *textBox = static_cast<CDrTextBox *>(canvas.GetObjects().AddTail(std::move(box)));
    const QPoint grip(640, 384);
    const auto placeBox = [&] {
        const QPointF at = canvas.GetTransform().ScreenToImage(grip - QPoint(100, 20));
        textBox->x = at.x();
        textBox->y = at.y();
    };
    placeBox();
    const auto wiggle = [](int round) { return QPoint(round % 2 ? 1 : -1, 0); };
    QPoint pointer = grip;

    std::vector<Case> cases;
    cases.push_back({"yardstick: already-scaled 1280x768 picture", {}, {}});
    cases.push_back({"canvas still, nothing changed", [&](int) { canvas.update(); }, {}});
    // Every round a zoom not shown before, as while the zoom slider moves.
    cases.push_back({"canvas still, first paint after a zoom change",
        [&](int round) { canvas.SetZoom(fitted * (1.0 + 0.001 * (round + 1))); }, {}});
    // The effect sliders preview while dragged; the picture itself changes on release.
    // The draft above is made smooth by the paint after it, once the zoom has rested.
    cases.push_back({"canvas still, smooth repaint once a zoom rests",
        [&](int round) {
            canvas.SetZoom(fitted * (1.2 + 0.001 * (round + 1)));
            canvas.repaint();
        },
        {}});
    cases.push_back({"canvas still, tone slider dragged (preview)",
        [&](int round) {
            if (round == 0)
                canvas.FitToWindow();
            canvas.PreviewTone(round % 7 * 5, round % 11 * 9 - 40);
        },
        {}});
    // The remap of a release is timed below; this is the paint that follows it.
    cases.push_back({"canvas still, first paint after a tone slider is released",
        [&](int round) {
            if (round == 0)
                canvas.FitToWindow();
            canvas.SetBrightness(round % 2 ? 10 : 20);
        },
        {}});
    cases.push_back({"canvas dragging: panning",
        [&](int round) {
            if (round == 0) {
                canvas.SetBrightness(0);
                canvas.FitToWindow();
                canvas.Select(nullptr);
                pointer = QPoint(300, 300); // on the photograph, away from the text box
                send(&canvas, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
            }
            pointer += wiggle(round);
            send(&canvas, QEvent::MouseMove, pointer, Qt::LeftButton);
        },
        {}});
    cases.push_back({"canvas dragging: moving a text box",
        [&](int round) {
            if (round == 0) {
                send(&canvas, QEvent::MouseButtonRelease, pointer, Qt::NoButton);
                canvas.FitToWindow();
                placeBox();
                pointer = grip;
                send(&canvas, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
            }
            pointer += wiggle(round);
            send(&canvas, QEvent::MouseMove, pointer, Qt::LeftButton);
        },
        {}});
    // Zoomed in, a drag soon leaves the kept drawing: every few paints draw new pixels.
    cases.push_back({"canvas dragging: panning at 40 %, 24 pixels a move",
        [&](int round) {
            if (round == 0) {
                send(&canvas, QEvent::MouseButtonRelease, pointer, Qt::NoButton);
                canvas.Select(nullptr);
                canvas.SetZoom(0.4);
                pointer = QPoint(1200, 40);
                send(&canvas, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
            }
            pointer -= QPoint(24, 0);
            send(&canvas, QEvent::MouseMove, pointer, Qt::LeftButton);
        },
        {}});

    // Each case runs its rounds in a block (the drags need their press), with a yardstick paint
    // before every canvas paint so both see the same state of the machine.
    // The first paint of each case sets it up (a new zoom, a press) and is not counted.
    const qint64 firstPaint = timeRepaint(&canvas);
    for (size_t c = 1; c < cases.size(); ++c) {
        for (int round = 0; round <= rounds; ++round) {
            const qint64 yardstickTime = timeRepaint(&yardstick);
            cases[c].prepare(round);
            const qint64 canvasTime = timeRepaint(&canvas);
            if (round == 0)
                continue;
            cases[0].times.push_back(yardstickTime);
            cases[c].times.push_back(canvasTime);
        }
    }
    send(&canvas, QEvent::MouseButtonRelease, pointer, Qt::NoButton);

    // For scale: what drawing the whole photograph on every paint would cost, through the painter's
    // bilinear filter (which skips pixels when reducing this far) and with area-averaged scaling.
    std::vector<qint64> bilinear;
    std::vector<qint64> averaged;
    const QImage full = canvas.GetDisplayImage(); // a copy: showing another photograph later replaces it
    QImage target(kCanvasSize, QImage::Format_RGB32);
    for (int round = 0; round < kNaiveRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        {
            QPainter painter(&target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(64, 0, 1152, 768), full);
        }
        bilinear.push_back(timer.nsecsElapsed());
        timer.restart();
        {
            QPainter painter(&target);
            painter.drawImage(64, 0, full.scaled(1152, 768, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        averaged.push_back(timer.nsecsElapsed());
    }

    // For scale: a brightness step, which adjusts every pixel of the photograph and remakes the
    // pyramid before the paint.
    std::vector<qint64> brightness;
    canvas.FitToWindow();
    for (int round = 0; round < kNaiveRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        canvas.SetBrightness(round % 2 ? 10 : 20);
        canvas.repaint();
        brightness.push_back(timer.nsecsElapsed());
    }

    // Showing another photograph: loading it and its first paint, against djpeg decoding it.
    std::vector<qint64> switches;
    std::vector<qint64> decodes;
    long faults = 0;
    for (int round = 0; round < kSwitchRounds; ++round) {
        const QString &next = round % 2 ? photo : another;
        const auto show = [&] {
            const long faultsBefore = pageFaults();
            QElapsedTimer timer;
            timer.start();
            if (!canvas.LoadImage(next))
                qFatal("cannot load %s", qPrintable(next));
            canvas.repaint();
            switches.push_back(timer.nsecsElapsed());
            faults = pageFaults() - faultsBefore;
        };
        const auto decode = [&] { decodes.push_back(timeDjpeg(djpeg, next)); };
        if (round % 2) {
            show();
            decode();
        } else {
            decode();
            show();
        }
    }

    const double base = median(cases[0].times);
    std::printf("photograph %dx%d, canvas %dx%d, %d rounds; median (and mean) of one paint; load before: %s\n",
        full.width(), full.height(), kCanvasSize.width(), kCanvasSize.height(), rounds, loadBefore.constData());
    for (const Case &c : cases) {
        std::printf("  %-60s %8.3f ms  %5.2fx   (%.3f ms  %5.2fx)\n", c.name, median(c.times), median(c.times) / base,
            mean(c.times), mean(c.times) / mean(cases[0].times));
    }
    std::printf("  %-60s %8.3f ms  %5.2fx\n", "for scale: whole photograph per paint, bilinear", median(bilinear),
        median(bilinear) / base);
    std::printf("  %-60s %8.3f ms  %5.2fx\n", "for scale: whole photograph per paint, area-averaged", median(averaged),
        median(averaged) / base);
    std::printf("  %-60s %8.3f ms  %5.2fx\n", "for scale: the first paint after loading (makes the pyramid)",
        firstPaint / 1e6, firstPaint / 1e6 / base);
    std::printf("  %-60s %8.3f ms  %5.2fx\n", "for scale: a slider released (whole photograph remapped), paint",
        median(brightness), median(brightness) / base);
    std::printf("showing another %dx%d photograph, %d rounds; medians\n", full.width(), full.height(), kSwitchRounds);
    std::printf("  %-60s %8.3f ms  %5.2fx\n", "yardstick: djpeg decode of it", median(decodes), 1.0);
    std::printf("  %-60s %8.3f ms  %5.2fx\n", "canvas: load and first paint", median(switches),
        median(switches) / median(decodes));
    std::printf("  first touches of memory in the last: %ld pages\n", faults);
    std::printf("load average after: %s\n", loadAverage().constData());
    return 0;
}

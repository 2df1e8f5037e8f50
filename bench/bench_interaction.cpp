// What the seller feels in the editor's main window: for each input (a tone slider step and its
// release, tone undo and redo, a crop applied, undone and redone, a zoom change, a pan step,
// leaving the edited photograph, showing the next photograph of the strip, decoded ahead or still
// decoding, and a far one), the time
// from the input to the canvas's next painted frame, to the first frame of the whole picture (no
// stand-in on show) and to the window being free again (the event loop handling the next event).
// A djpeg decode of the same photograph, run between the rounds, is the yardstick. Budgets: a
// frame within 16 ms while dragging (tone steps, zoom, pan), an answer within 100 ms otherwise.
// Before them, the first photograph of a new product is added and shown, with its peak memory.
// With "add", photographs are added through the add command as the seller does it: from the file
// dialog's accept to the first and to the last photograph in the strip, with the longest the window
// could not answer meanwhile, against djpeg decodes of the same photographs (20 portrait phone
// photographs of 12 MP stored on their side, one of 24 MP, one of 60 MP).
// Run: bench_interaction [rounds] [megapixels: 24 and/or 60] [add]

#include "canvas/lmeditctrl.h"
#include "editor/canvasphotos.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "editor/mainpopups.h"
#include "machinestate.h"
#include "median.h"
#include "naturalphoto.h"
#include "product/openproduct.h"
#include "skin/effectdlg.h"
#include "skin/obimgbutton.h"
#include "skin/obsliderctrl.h"
#include "skin/zoomsliderctrl.h"
#include "support/sessionvalues.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/thumbstrip.h"
#include "workflow/productworkflow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPhotoQuality = 92;
constexpr int kDefaultRounds = 5;
constexpr int kPhotographs = 6; // the far photograph is the last of the strip
constexpr int kTimeoutMs = 60000;
constexpr double kFrameBudgetMs = 16;
constexpr double kAnswerBudgetMs = 100;
// The window counts as settled once it has answered without a stall for this long.
constexpr double kSettleMs = 400;
// How long after the neighbours' decode began the seller steps on to one.
constexpr int kIntoTheDecodeMs = 30;
// How long the window is watched after an add has returned.
constexpr int kAfterAddMs = 100;

double djpegMs(const QString &djpeg, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("djpeg failed on %s", qPrintable(file));
    return timer.nsecsElapsed() / 1e6;
}

// Notes when the canvas has finished painting, and when it first painted the whole picture (none
// being made, so no stand-in on show): it paints inside this filter, which then takes the event as
// handled.
class CPaintClock final : public QObject
{
public:
    CPaintClock(CLmEditCtrl *canvas, const QElapsedTimer &clock)
        : m_canvas(canvas)
        , m_clock(clock)
    {
        canvas->installEventFilter(this);
    }

    void Reset() { m_paintedMs = m_wholeMs = -1; }
    double PaintedMs() const { return m_paintedMs; }
    double WholeMs() const { return m_wholeMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_canvas || event->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        static_cast<QObject *>(m_canvas)->event(event);
        m_inside = false;
        const double now = m_clock.nsecsElapsed() / 1e6;
        if (m_paintedMs < 0)
            m_paintedMs = now;
        if (m_wholeMs < 0 && !m_canvas->IsMakingPicture())
            m_wholeMs = now;
        return true;
    }

private:
    CLmEditCtrl *m_canvas;
    const QElapsedTimer &m_clock;
    double m_paintedMs = -1;
    double m_wholeMs = -1;
    bool m_inside = false;
};

struct Action
{
    const char *name;
    double budgetMs;
    std::function<void()> prepare; // untimed, before each input
    std::function<void()> input;
    std::vector<double> frameMs;
    std::vector<double> wholeMs;
    std::vector<double> freeMs;
    std::vector<double> longestMs;
};

// A timer that fires whenever the event loop is free: a gap between two firings is a time the
// window could not answer.
class CStallClock final : public QObject
{
public:
    explicit CStallClock(const QElapsedTimer &clock)
        : m_clock(clock)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    }

    void Start()
    {
        m_lastMs = 0;
        m_longestMs = 0;
        m_freeMs = -1;
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    double LongestMs() const { return m_longestMs; }
    // When the window answered after its last stall longer than a frame.
    double FreeMs() const { return m_freeMs; }

private:
    void Tick()
    {
        const double now = m_clock.nsecsElapsed() / 1e6;
        m_longestMs = std::max(m_longestMs, now - m_lastMs);
        if (m_freeMs < 0 || now - m_lastMs > kFrameBudgetMs)
            m_freeMs = now;
        m_lastMs = now;
    }

    const QElapsedTimer &m_clock;
    QTimer m_timer;
    double m_lastMs = 0;
    double m_longestMs = 0;
    double m_freeMs = -1;
};

// Runs the input from the event loop, as a seller's would arrive, then lets the loop run until the
// canvas has painted its next frame and whatever the input started has settled.
void timeInput(Action &action, CPaintClock &paints, CStallClock &stalls, QElapsedTimer &clock)
{
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            paints.Reset();
            clock.start();
            stalls.Start();
            action.input();
        },
        Qt::QueuedConnection);
    QElapsedTimer waited;
    waited.start();
    double quietSince = -1;
    while (waited.elapsed() < kTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const double now = clock.isValid() ? clock.nsecsElapsed() / 1e6 : 0;
        if (paints.PaintedMs() < 0 || paints.WholeMs() < 0 || stalls.FreeMs() < 0)
            continue;
        if (quietSince < 0)
            quietSince = now;
        if (now - std::max(quietSince, stalls.FreeMs()) > kSettleMs)
            break;
    }
    stalls.Stop();
    if (paints.PaintedMs() < 0)
        qFatal("%s: the canvas never painted", action.name);
    action.frameMs.push_back(paints.PaintedMs());
    action.wholeMs.push_back(paints.WholeMs());
    action.freeMs.push_back(stalls.FreeMs());
    action.longestMs.push_back(stalls.LongestMs());
}

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

void clickButton(CMainDlg &main, int id)
{
    CObImgButton *button = main.GetButton(id);
    click(button, button->rect().center());
}

struct Window
{
    COpenProduct product;
    CMainDlg main;

    explicit Window(const QString &workFolder)
        : product(workFolder)
        , main(product)
    { }
    ~Window() { product.ClearProduct(); }
};

void report(const char *title, std::vector<Action> &actions, double djpeg)
{
    const auto range = [](const std::vector<double> &v) {
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        return QByteArray::number(*low, 'f', 0) + '-' + QByteArray::number(*high, 'f', 0);
    };
    std::printf("%s; djpeg decode of the photograph %.1f ms (median); medians (range) in ms\n", title, djpeg);
    // "whole picture": the first frame with no stand-in on show (the thumbnail or a reduced copy while
    // the photograph decodes, the picture as it was while a new one is made); "free again": when the
    // window answered after its last stall longer than a frame; "longest block": the longest the
    // window could not answer at all.
    std::printf("  %-40s %16s %7s %7s %16s %7s %16s %7s %16s\n", "input", "next frame", "budget", "x djpeg",
        "whole picture", "x djpeg", "free again", "x djpeg", "longest block");
    for (Action &a : actions) {
        const double frame = median(a.frameMs);
        const double whole = median(a.wholeMs);
        const double free = median(a.freeMs);
        const double longest = median(a.longestMs);
        std::printf("  %-40s %7.1f %-8s %5.0f%s %7.2f %7.1f %-8s %7.2f %7.1f %-8s %7.2f %7.1f %-8s%s\n", a.name, frame,
            range(a.frameMs).constData(), a.budgetMs, frame > a.budgetMs ? "!" : " ", frame / djpeg, whole,
            range(a.wholeMs).constData(), whole / djpeg, free, range(a.freeMs).constData(), free / djpeg, longest,
            range(a.longestMs).constData(), longest > kAnswerBudgetMs ? " blocks > 100 ms" : "");
    }
}

void measure(const QString &djpeg, const QTemporaryDir &dir, QSize size, int rounds)
{
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        files << dir.filePath(QStringLiteral("photo%1x%2-%3.jpg").arg(size.width()).arg(size.height()).arg(i));
        if (!NaturalPhoto(size, quint32(40 + i)).save(files.last(), "JPEG", kPhotoQuality))
            qFatal("cannot write %s", qPrintable(files.last()));
    }
    for (int i = 2; i < kPhotographs; ++i) {
        files << dir.filePath(QStringLiteral("photo%1x%2-%3.jpg").arg(size.width()).arg(size.height()).arg(i));
        QFile::copy(files.at(i % 2), files.last());
    }

    Window window(dir.filePath(QStringLiteral("work%1").arg(size.width())));
    CMainDlg &main = window.main;
    main.move(0, 0);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        qFatal("the main window was not shown");
    // The first photograph of a new product, from the file chosen to its picture painted, as the
    // add command does it; its own peak of memory.
    const double firstDecodeMs = djpegMs(djpeg, files.first());
    window.product.SetState(COpenProduct::NewProduct);
    resetPeak();
    const long beforeAddKb = statusKb("VmRSS");
    QElapsedTimer addTimer;
    addTimer.start();
    if (!window.product.AddImageFile(files.first()))
        qFatal("cannot add %s", qPrintable(files.first()));
    main.SelectImage(0);
    main.GetCanvas()->repaint();
    const double shownMs = addTimer.nsecsElapsed() / 1e6;
    // A large photograph is first shown as its thumbnail; the whole one follows from the worker.
    while (main.GetCanvas()->IsMakingPicture())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    main.GetCanvas()->repaint();
    const double wholeMs = addTimer.nsecsElapsed() / 1e6;
    const long shownPeakKb = statusKb("VmHWM");
    for (const QString &file : files.mid(1)) {
        if (!window.product.AddImageFile(file))
            qFatal("cannot add %s", qPrintable(file));
    }
    QTest::qWait(200);

    CLmEditCtrl &canvas = *main.GetCanvas();
    QElapsedTimer clock;
    CPaintClock paints(&canvas, clock);
    CStallClock stalls(clock);
    clickButton(main, IdDrawingTools);
    clickButton(main, IdColour);
    CObSliderCtrl *tone = main.Popups().GetEffect()->GetBrightnessSlider();
    const int toneY = tone->height() / 2;
    int toneX = tone->width() / 2;
    CZoomSliderCtrl *zoom = main.GetZoomSlider();
    const QPoint onPicture = canvas.rect().center();
    QPoint panAt = onPicture;

    const double lookMs = djpegMs(djpeg, files.first());
    std::vector<Action> actions;
    actions.push_back({"tone slider step (dragging)", kFrameBudgetMs,
        [&] {
            toneX = tone->width() / 2;
            QTest::mousePress(tone, Qt::LeftButton, {}, {toneX, toneY});
            QTest::qWait(50);
        },
        [&] {
            QTest::mouseMove(tone, {toneX += 3, toneY});
        },
        {}, {}, {}, {}});
    actions.push_back({"tone slider released (whole photograph)", kAnswerBudgetMs, [] {},
        [&] {
            QTest::mouseRelease(tone, Qt::LeftButton, {}, {toneX, toneY});
        },
        {}, {}, {}, {}});
    actions.push_back({"tone undo", kAnswerBudgetMs, [] {}, [&] { clickButton(main, IdUndo); }, {}, {}, {}, {}});
    actions.push_back({"tone redo", kAnswerBudgetMs, [] {}, [&] { clickButton(main, IdRedo); }, {}, {}, {}, {}});
    actions.push_back({"crop applied", kAnswerBudgetMs,
        [&] {
            clickButton(main, IdUndo); // the tone: the crop starts from the photograph as added
            QTest::qWait(50);
            clickButton(main, IdCrop);
            QTest::qWait(50);
        },
        [&] {
            QAbstractButton *apply = canvas.GetApplyCropButton();
            click(apply, apply->rect().center());
        },
        {}, {}, {}, {}});
    actions.push_back({"crop undo", kAnswerBudgetMs, [] {}, [&] { clickButton(main, IdUndo); }, {}, {}, {}, {}});
    actions.push_back({"crop redo", kAnswerBudgetMs, [] {}, [&] { clickButton(main, IdRedo); }, {}, {}, {}, {}});
    actions.push_back({"zoom slider moved", kFrameBudgetMs, [] {},
        [&] {
            zoom->SetPos(zoom->GetPos() % 40 + 5);
            emit zoom->Notify(CObSliderCtrl::kNotifyMessage, SliderNotify::Final, CMainDlg::kZoomSliderId);
        },
        {}, {}, {}, {}});
    actions.push_back({"pan step (dragging, zoomed in)", kFrameBudgetMs,
        [&] {
            panAt = onPicture;
            QTest::mousePress(&canvas, Qt::LeftButton, {}, panAt);
            QTest::qWait(50);
        },
        [&] { QTest::mouseMove(&canvas, panAt -= QPoint(24, 0)); }, {}, {}, {}, {}});
    // The photograph cut and toned above is left: its working copy is written before the next shows.
    actions.push_back({"leaving the edited photograph for a far one", kAnswerBudgetMs,
        [&] { QTest::mouseRelease(&canvas, Qt::LeftButton, {}, panAt); }, [&] { main.SelectImage(2); }, {}, {}, {},
        {}});
    // The seller looks at a photograph left as it was for a moment before stepping on.
    actions.push_back({"next photograph (after 3 decode times)", kAnswerBudgetMs,
        [&] { QTest::qWait(std::max(100, qRound(3 * lookMs))); }, [&] { main.SelectImage(3); }, {}, {}, {}, {}});
    // The seller steps on twice: the second photograph is still being decoded ahead. (The first is
    // taken decoded ahead; a 60 MP photograph's other neighbour is beyond the memory for that.)
    actions.push_back({"next photograph, its decode ahead under way", kAnswerBudgetMs,
        [&] {
            main.SelectImage(1);
            QTest::qWait(qRound(4 * lookMs) + CCanvasPhotos::kRestMs);
            main.SelectImage(2);
            QTest::qWait(CCanvasPhotos::kRestMs + kIntoTheDecodeMs);
        },
        [&] { main.SelectImage(3); }, {}, {}, {}, {}});
    actions.push_back({"far photograph of the strip", kAnswerBudgetMs, [] {},
        [&] { main.SelectImage(kPhotographs - 1); }, {}, {}, {}, {}});

    std::vector<double> decodes;
    for (int round = 0; round < rounds; ++round) {
        decodes.push_back(djpegMs(djpeg, files.first()));
        for (Action &action : actions) {
            action.prepare();
            timeInput(action, paints, stalls, clock);
        }
        // Every round starts from the photograph as added: the crop goes back (the tone went with it).
        main.SelectImage(0);
        QTest::qWait(200);
        clickButton(main, IdUndo);
        QTest::qWait(200);
    }
    const QByteArray title = QStringLiteral("%1 x %2 photographs (%3 MP), %4 rounds; the first added and shown in "
                                            "%5 ms (%6x a djpeg decode then), whole in %9 ms (%10x), peak %7 MB "
                                            "(%8 MB above the window before)")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(qRound(size.width() * size.height() / 1e6))
                                 .arg(rounds)
                                 .arg(shownMs, 0, 'f', 0)
                                 .arg(shownMs / firstDecodeMs, 0, 'f', 2)
                                 .arg(shownPeakKb / 1024)
                                 .arg((shownPeakKb - beforeAddKb) / 1024)
                                 .arg(wholeMs, 0, 'f', 0)
                                 .arg(wholeMs / firstDecodeMs, 0, 'f', 2)
                                 .toUtf8();
    report(title.constData(), actions, median(decodes));
}

// A phone's JPEG of a portrait shot: the picture stored on its side with Exif orientation 6 (turn
// clockwise to show), so adding it decodes, turns and writes it again.
QByteArray phoneJpeg(const QImage &stored)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.save(&buffer, "JPEG", kPhotoQuality))
        qFatal("cannot encode a phone photograph");
    // "Exif\0\0", a little-endian TIFF header and one IFD holding the orientation alone.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 32);
    QByteArray segment("\xFF\xE1\0\0", 4);
    qToBigEndian<quint16>(quint16(exif.size() + 2), segment.data() + 2);
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

struct AddCase
{
    QString name;
    QStringList files;
    QSize upright; // the size every photograph comes in at
    std::vector<double> firstMs, lastMs, longestMs, decodesMs;
};

// One add through the command, on a window of its own: the file dialog is answered as soon as it
// shows, and the clock starts at its accept.
void timeAdding(AddCase &adding, const QString &workFolder)
{
    Window window(workFolder);
    SessionValues session;
    session.workFolder = workFolder;
    session.downloadFolder = workFolder + QStringLiteral("/__down__");
    CProductWorkflow workflow(window.product, session, window.main);
    window.main.move(0, 0);
    window.main.show();
    if (!QTest::qWaitForWindowExposed(&window.main))
        qFatal("the main window was not shown");
    window.product.SetState(COpenProduct::NewProduct);

    QElapsedTimer clock;
    CStallClock stalls(clock);
    double firstMs = -1;
    double lastMs = -1;
    const int count = int(adding.files.size());
    // Connected after the window's own handlers: the strip has the photograph when this runs.
    QObject::connect(&window.product, &COpenProduct::imageAdded, &window.main, [&](int) {
        const double now = clock.nsecsElapsed() / 1e6;
        if (firstMs < 0)
            firstMs = now;
        if (window.main.GetStrip()->GetCount() == count)
            lastMs = now;
    });
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        answer.stop();
        chooser->setDirectory(QFileInfo(adding.files.first()).path());
        QStringList quoted;
        for (const QString &file : adding.files)
            quoted << QLatin1Char('"') + QFileInfo(file).fileName() + QLatin1Char('"');
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
        clock.start();
        stalls.Start();
        static_cast<QDialog *>(chooser)->accept();
    });
    answer.start();
    workflow.AddImages();
    // The command's own end (its file dialog saving its settings) is a stall like any other: the
    // clock goes on until the window has answered again.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < kAfterAddMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    stalls.Stop();
    if (lastMs < 0)
        qFatal("%s: not every photograph came into the strip", qPrintable(adding.name));
    const CImgFile &first = window.product.Images().GetAt(0);
    if (QSize(first.imageWidth, first.imageHeight) != adding.upright)
        qFatal("%s: the photographs did not come in upright", qPrintable(adding.name));
    adding.firstMs.push_back(firstMs);
    adding.lastMs.push_back(lastMs);
    adding.longestMs.push_back(stalls.LongestMs());
}

void measureAdding(const QString &djpeg, const QTemporaryDir &dir, int rounds)
{
    std::vector<AddCase> cases;
    {
        AddCase phones {QStringLiteral("20 x 12 MP portrait phone photographs (stored turned)"), {}, QSize(3000, 4000),
            {}, {}, {}, {}};
        std::vector<QByteArray> shots;
        for (quint32 seed = 0; seed < 4; ++seed)
            shots.push_back(phoneJpeg(NaturalPhoto(QSize(4000, 3000), 60 + seed)));
        for (int i = 0; i < 20; ++i) {
            phones.files << dir.filePath(QStringLiteral("phone/IMG_%1.JPG").arg(1000 + i));
            QDir().mkpath(QFileInfo(phones.files.last()).path());
            QFile file(phones.files.last());
            if (!file.open(QIODevice::WriteOnly) || file.write(shots.at(size_t(i) % shots.size())) <= 0)
                qFatal("cannot write %s", qPrintable(phones.files.last()));
        }
        cases.push_back(phones);
    }
    for (const QSize size : {QSize(6000, 4000), QSize(9792, 6120)}) {
        AddCase one {QStringLiteral("1 x %1 MP photograph").arg(qRound(size.width() * size.height() / 1e6)), {}, size,
            {}, {}, {}, {}};
        one.files << dir.filePath(QStringLiteral("one/add%1x%2.jpg").arg(size.width()).arg(size.height()));
        QDir().mkpath(QFileInfo(one.files.last()).path());
        if (!NaturalPhoto(size, 70).save(one.files.last(), "JPEG", kPhotoQuality))
            qFatal("cannot write %s", qPrintable(one.files.last()));
        cases.push_back(one);
    }

    std::printf(
        "adding through the add command, %d rounds: from the file dialog's accept; medians (range) in ms\n", rounds);
    std::printf("  %-56s %16s %16s %7s %16s %16s\n", "photographs", "first in strip", "last in strip", "x djpeg",
        "longest block", "djpeg decodes");
    for (AddCase &adding : cases) {
        for (int round = 0; round < rounds; ++round) {
            const auto decodes = [&] {
                double sum = 0;
                for (const QString &file : adding.files)
                    sum += djpegMs(djpeg, file);
                adding.decodesMs.push_back(sum);
            };
            if (round % 2 == 0)
                decodes();
            timeAdding(adding, dir.filePath(QStringLiteral("addwork%1").arg(round)));
            if (round % 2 != 0)
                decodes();
        }
        const auto range = [](const std::vector<double> &v) {
            const auto [low, high] = std::minmax_element(v.begin(), v.end());
            return QByteArray::number(*low, 'f', 0) + '-' + QByteArray::number(*high, 'f', 0);
        };
        const double last = median(adding.lastMs);
        const double decodes = median(adding.decodesMs);
        const double longest = median(adding.longestMs);
        std::printf("  %-56s %7.1f %-8s %7.1f %-8s %7.2f %7.1f %-8s %7.1f %-8s%s\n", qPrintable(adding.name),
            median(adding.firstMs), range(adding.firstMs).constData(), last, range(adding.lastMs).constData(),
            last / decodes, longest, range(adding.longestMs).constData(), decodes, range(adding.decodesMs).constData(),
            longest > kAnswerBudgetMs ? " blocks > 100 ms" : "");
    }
}

} // namespace

int main(int argc, char *argv[])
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
    QList<int> megapixels;
    bool adding = false;
    for (const QString &arg : args.mid(2)) {
        if (arg == QLatin1String("add"))
            adding = true;
        else
            megapixels << arg.toInt();
    }
    if (megapixels.isEmpty() && !adding)
        megapixels << 24;

    std::printf("load before: %s\n", loadAverage().constData());
    QTemporaryDir dir;
    for (const int mp : megapixels)
        measure(djpeg, dir, mp >= 60 ? QSize(9792, 6120) : QSize(6000, 4000), rounds);
    if (adding)
        measureAdding(djpeg, dir, rounds);
    std::printf("load after: %s\n", loadAverage().constData());
    return 0;
}

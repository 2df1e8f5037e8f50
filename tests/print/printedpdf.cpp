/*
 * Looks at what a print job put on paper, by running the command-line tools of CUPS and Poppler
 * and reading their output. The parts fit together in this order: hold a QueueTurn, note
 * LastJobId, print, and give that number to WaitForJobAfter, whose PDF path then serves PageCount
 * and RenderPage. InkBounds measures a rendered page. Failures show as empty results or zero.
 */
#include "printedpdf.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace PrintedPdf {

namespace {

// Limits both a single run of a program and the whole wait for a job.
constexpr int kJobWaitMs = 120000;
constexpr int kInkGrey = 200;

// A program that cannot be started simply yields no output, and its exit code is not looked at.
// rawOut receives the bytes undecoded, as image data would not survive the conversion to text.
QString run(const QString &program, const QStringList &arguments, QByteArray *rawOut = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kJobWaitMs);
    const QByteArray out = process.readAllStandardOutput();
    if (rawOut)
        *rawOut = out;
    return QString::fromUtf8(out);
}

// cups-pdf names a job's file after its title (spaces made underscores, perhaps more after it) and
// its number: "LmEditor_Print__able-job_12.pdf".
QMap<int, QString> filesAfter(int afterJob, const QString &title)
{
    const QDir folder(QDir::home().filePath(QStringLiteral("PDF")));
    const QString titled = QString(title).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QLatin1String numbered("-job_");
    QMap<int, QString> files;
    for (const QString &name : folder.entryList({titled + QStringLiteral("*-job_*.pdf")}, QDir::Files)) {
        bool isNumber = false;
        // After the last "-job_" of the example remains "12.pdf"; dropping four characters leaves
        // 12. The map sorts by this number, so its first entry is the earliest job after afterJob.
        const int job = name.mid(name.lastIndexOf(numbered) + numbered.size()).chopped(4).toInt(&isNumber);
        if (isNumber && job > afterJob)
            files.insert(job, folder.filePath(name));
    }
    return files;
}

QList<int> jobIds(const QString &which)
{
    const QString jobs = run(
        QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), QString::fromLatin1(kQueue)});
    static const QRegularExpression id(
        QStringLiteral("^%1-(\\d+)\\s").arg(QString::fromLatin1(kQueue)), QRegularExpression::MultilineOption);
    QList<int> ids;
    for (auto match = id.globalMatch(jobs); match.hasNext();)
        ids << match.next().captured(1).toInt();
    return ids;
}

} // namespace

bool QueueReady()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-v"), QString::fromLatin1(kQueue)}).contains(u"cups-pdf");
}

QueueTurn::QueueTurn()
    : m_lock(::open(QFile::encodeName(QDir::temp().filePath(QStringLiteral("lumetra-pdf-queue.lock"))).constData(),
        O_RDWR | O_CREAT | O_CLOEXEC, 0666))
{
    // Waits until no other holder of the file is left, in this process or another. O_CLOEXEC keeps
    // programs started meanwhile from inheriting the descriptor, which would hold the lock beyond
    // the destructor.
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX);
}

QueueTurn::~QueueTurn()
{
    if (m_lock >= 0)
        ::close(m_lock); // lets the lock go
}

int LastJobId()
{
    const QList<int> ids = jobIds(QStringLiteral("all"));
    // Zero is below every job number, so with an empty history the next job still counts as later.
    return ids.isEmpty() ? 0 : *std::max_element(ids.begin(), ids.end());
}

QString WaitForJobAfter(int afterJob, const QString &title)
{
    QString file;
    const auto done = [&] {
        const QMap<int, QString> files = filesAfter(afterJob, title);
        // The file alone is not enough, since it may exist while it is still being written; the
        // job must be listed as completed too.
        if (files.isEmpty() || !jobIds(QStringLiteral("completed")).contains(files.firstKey()))
            return false;
        file = files.first();
        return true;
    };
    return QTest::qWaitFor(done, kJobWaitMs) ? file : QString();
}

int PageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QImage RenderPage(const QString &pdf, int page, int dotsPerMm)
{
    QByteArray pgm;
    // Resolution is given per inch: 10 dots per millimetre become 254 dpi.
    const QString dpi = QString::number(dotsPerMm * 25.4);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), dpi, QStringLiteral("-f"), QString::number(page),
            QStringLiteral("-l"), QString::number(page), pdf},
        &pgm);
    return QImage::fromData(pgm, "PGM").convertToFormat(QImage::Format_Grayscale8);
}

QRect InkBounds(const QImage &page)
{
    // The bounds start inside out, so the first ink pixel sets all four. If right is still -1
    // there was no ink and the rectangle is null. Both corners are inclusive: ink from column 10
    // to 19 is 10 wide. The page must have one byte per pixel, as RenderPage delivers it.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (row[x] >= kInkGrey)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace PrintedPdf

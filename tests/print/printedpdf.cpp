#include "printedpdf.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace PrintedPdf {

namespace {

constexpr int kJobWaitMs = 120000;
constexpr int kInkGrey = 200;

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

QString fileOfJob(int job)
{
    const QDir folder(QDir::home().filePath(QStringLiteral("PDF")));
    const QStringList files = folder.entryList({QStringLiteral("*-job_%1.pdf").arg(job)}, QDir::Files);
    return files.isEmpty() ? QString() : folder.filePath(files.first());
}

} // namespace

bool QueueReady()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-v"), QString::fromLatin1(kQueue)}).contains(u"cups-pdf");
}

int LastJobId()
{
    const QString jobs = run(QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), QString::fromLatin1(kQueue)});
    int last = 0;
    static const QRegularExpression id(
        QStringLiteral("^%1-(\\d+)\\s").arg(QString::fromLatin1(kQueue)), QRegularExpression::MultilineOption);
    for (auto match = id.globalMatch(jobs); match.hasNext();)
        last = std::max(last, match.next().captured(1).toInt());
    return last;
}

QString WaitForJobAfter(int afterJob)
{
    const auto done = [&] {
        return run(QStringLiteral("lpstat"),
                   {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"),
                       QString::fromLatin1(kQueue)})
                   .trimmed()
                   .isEmpty()
            && !fileOfJob(afterJob + 1).isEmpty();
    };
    if (!QTest::qWaitFor(done, kJobWaitMs))
        return {};
    return fileOfJob(afterJob + 1);
}

int PageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return pages.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QImage RenderPage(const QString &pdf, int page, int dotsPerMm)
{
    QByteArray pgm;
    const QString dpi = QString::number(dotsPerMm * 25.4);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), dpi, QStringLiteral("-f"), QString::number(page),
            QStringLiteral("-l"), QString::number(page), pdf},
        &pgm);
    return QImage::fromData(pgm, "PGM").convertToFormat(QImage::Format_Grayscale8);
}

QRect InkBounds(const QImage &page)
{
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

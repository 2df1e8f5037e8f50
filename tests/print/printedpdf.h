#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>

// What the CUPS PDF printer (the queue "PDF", cups-pdf) made of a print job, read back with
// poppler's tools: cups-pdf names each file after the job's title and number, in ~/PDF.
namespace PrintedPdf {

inline constexpr char kQueue[] = "PDF";

// Whether the queue exists on a running scheduler.
bool QueueReady();

// This run's turn at the queue, held while it lives. Runs of the tests on one machine share the
// queue and the editor gives every job the same title: a run tells its job from another run's only
// while it prints alone. The turn is a lock on a file, which the system lets go if the run dies.
class QueueTurn final
{
public:
    QueueTurn();
    ~QueueTurn();
    QueueTurn(const QueueTurn &) = delete;
    QueueTurn &operator=(const QueueTurn &) = delete;

private:
    int m_lock = -1;
};

// The number of the queue's newest job, 0 for none.
int LastJobId();
// The file of the first job after afterJob with this title, once the queue has completed that job;
// jobs of others are left alone. Empty when none comes.
QString WaitForJobAfter(int afterJob, const QString &title);

int PageCount(const QString &pdf);
// A page rendered in grey at dotsPerMm, turned as the page says.
QImage RenderPage(const QString &pdf, int page, int dotsPerMm);
// Where the page is darker than paper, in the rendered page's pixels.
QRect InkBounds(const QImage &page);

} // namespace PrintedPdf

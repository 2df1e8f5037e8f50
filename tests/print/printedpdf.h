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
// The number of the queue's newest job, 0 for none.
int LastJobId();
// Waits for the queue to finish every job and returns the file of the first job after afterJob;
// empty when none came.
QString WaitForJobAfter(int afterJob);

int PageCount(const QString &pdf);
// A page rendered in grey at dotsPerMm, turned as the page says.
QImage RenderPage(const QString &pdf, int page, int dotsPerMm);
// Where the page is darker than paper, in the rendered page's pixels.
QRect InkBounds(const QImage &page);

} // namespace PrintedPdf

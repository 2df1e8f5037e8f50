/*
 * Prints photographs one to a page through a single painter that stays active from the first page
 * to End. Begin must succeed before PrintPage, since it opens the printer and measures the page
 * that the layout uses. m_pages decides whether a page starts the document or follows another.
 */
#include "printjob.h"

#include "printerdevice.h"
#include "printlayout.h"
#include "scale/imagescale.h"
#include "support/imageservices.h"

#include <QPrinter>

CPrintJob::CPrintJob() = default;

CPrintJob::~CPrintJob()
{
    // A run dropped before End still closes its document while the printer exists.
    if (m_painter.isActive())
        m_painter.end();
}

bool CPrintJob::Begin(const Settings &settings)
{
    m_printer = PrinterDevice::Open(settings.printer);
    if (!m_printer)
        return false;
    m_printer->setDocName(kDocumentName.toString());
    m_printer->setColorMode(QPrinter::Color);
    m_printer->setCopyCount(settings.copies);
    PrinterDevice::SetPage(*m_printer, settings.paper,
        settings.orientation == PrintOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Measured after SetPage, so width and height already follow the chosen orientation.
    m_metrics = PrinterDevice::Metrics(*m_printer);
    return m_metrics.IsKnown();
}

bool CPrintJob::StartPage()
{
    if (m_pages == 0)
        return m_painter.begin(m_printer.get());
    return m_printer->newPage();
}

CPrintJob::PageResult CPrintJob::PrintPage(
    const QString &photoPath, const TrueSize::ImageMeasure &measure, PrintMethod method)
{
    // Loaded before a page is started, so an unreadable photograph leaves no empty page behind.
    const std::optional<QImage> photo = ImageServices::loadPhoto(photoPath);
    if (!photo || photo->isNull())
        return PageResult::Skipped;
    if (!StartPage())
        return m_pages == 0 ? PageResult::NotReady : PageResult::Failed;
    // Counted only once the page has started: while the count is 0, StartPage begins the document
    // instead of adding a page.
    ++m_pages;

    TrueSize::ImageMeasure placed = measure;
    placed.size = photo->size(); // the working copy as it is now, cropped or not
    const CPrintLayout layout(m_metrics);
    m_painter.save();
    // Cuts off the part of a true-size photograph that reaches into the margins; save and restore
    // keep the clip from the next page.
    m_painter.setClipRect(layout.Area());
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(layout.Place(placed, PrintChoices::PrintsTrueSize(method, placed)), *photo);
    m_painter.restore();
    return m_printer->printerState() == QPrinter::Error ? PageResult::Failed : PageResult::Printed;
}

bool CPrintJob::End()
{
    if (!m_painter.isActive())
        return true;
    return m_painter.end() && m_printer->printerState() != QPrinter::Error;
}

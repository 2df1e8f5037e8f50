/*
 * Wraps Qt's printer classes so that the print sheet and the print job open and set up a printer
 * in the same way. A printer is opened by name, given its paper and orientation by SetPage, and
 * then measured by Metrics; measuring before SetPage would describe another page.
 */
#include "printerdevice.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace PrinterDevice {

namespace {

constexpr double kMmPerInch = 25.4;

} // namespace

QStringList Names()
{
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultName()
{
    return QPrinterInfo::defaultPrinterName();
}

QPageSize DefaultPaper(const QString &name)
{
    return QPrinterInfo::printerInfo(name).defaultPageSize();
}

std::unique_ptr<QPrinter> Open(const QString &name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    return printer;
}

void SetPage(QPrinter &printer, const QPageSize &paper, QPageLayout::Orientation orientation)
{
    if (paper.isValid())
        printer.setPageSize(paper);
    printer.setPageOrientation(orientation);
    // The smallest margins are read back after paper and orientation are set, because they belong
    // to that layout.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

PageMetrics Metrics(QPrinter &printer)
{
    PageMetrics metrics;
    metrics.page = QSize(printer.width(), printer.height());
    // At 600 dots per inch this is 600 / 25.4, about 23.62 dots per millimetre.
    metrics.dotsPerMmX = printer.logicalDpiX() / kMmPerInch;
    metrics.dotsPerMmY = printer.logicalDpiY() / kMmPerInch;
    return metrics;
}

std::optional<PageMetrics> ReadMetrics(const QString &name, const QPageSize &paper)
{
    std::unique_ptr<QPrinter> printer = Open(name);
    if (!printer)
        return std::nullopt;
    // Measured upright whatever the sheet's orientation; CPrintPreview swaps the axes for
    // landscape.
    SetPage(*printer, paper, QPageLayout::Portrait);
    const PageMetrics metrics = Metrics(*printer);
    if (!metrics.IsKnown())
        return std::nullopt;
    return metrics;
}

} // namespace PrinterDevice

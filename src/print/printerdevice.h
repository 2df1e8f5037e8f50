#pragma once

#include "pagemetrics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;

// The system's printers (CUPS on Linux), as Qt's print support reaches them.
namespace PrinterDevice {

// Installed printers, in the order the system lists them.
QStringList Names();
QString DefaultName();

// The paper a printer uses unless told otherwise; an invalid size for an unknown printer.
QPageSize DefaultPaper(const QString &name);

// A printer opened at its own resolution; nullptr when the system does not know it.
std::unique_ptr<QPrinter> Open(const QString &name);

// Sets paper (unless invalid: the printer's own) and orientation, with the printable page as large
// as the printer can print: Qt's own default margins would narrow it.
void SetPage(QPrinter &printer, const QPageSize &paper, QPageLayout::Orientation orientation);

// The printable page of an open printer: its size in printer pixels as the printer lays out the
// chosen paper and orientation, and its resolution. The resolution, not the page's size in whole
// millimetres, gives the dots per millimetre, so true size holds on papers such as US Letter whose
// sides are not whole millimetres.
PageMetrics Metrics(QPrinter &printer);

// The page of that printer with that paper, upright; nullopt when the printer cannot be opened.
std::optional<PageMetrics> ReadMetrics(const QString &name, const QPageSize &paper);

} // namespace PrinterDevice

#pragma once

#include "pagemetrics.h"
#include "printchoices.h"

#include <QPageSize>
#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;

namespace TrueSize {
struct ImageMeasure;
}

// One run of printing: a document of one photograph per page on one printer, the photograph
// centred at its true size or fitted inside 10 mm margins. Nothing reaches the printer until the
// first page is drawn, so a run whose photographs all fail to load prints no blank paper.
class CPrintJob final
{
public:
    static constexpr QStringView kDocumentName = u"LmEditor Print";

    struct Settings
    {
        QString printer;
        QPageSize paper; // invalid: the printer's own
        int copies = 1;
        PrintOrientation orientation = PrintOrientation::Portrait;
    };

    enum class PageResult
    {
        Printed,
        // The photograph could not be read: no page, the run goes on.
        Skipped,
        // The printer would not take the document; the run cannot go on.
        NotReady,
        // The page could not be handed to the printer; the run goes on.
        Failed,
    };

    CPrintJob();
    ~CPrintJob();
    CPrintJob(const CPrintJob &) = delete;
    CPrintJob &operator=(const CPrintJob &) = delete;

    // Opens the printer with these settings; false when it cannot be opened.
    bool Begin(const Settings &settings);
    PageResult PrintPage(const QString &photoPath, const TrueSize::ImageMeasure &measure, PrintMethod method);
    // Sends the document; false when it did not reach the printer. A document without pages is not sent.
    bool End();

    const PageMetrics &Metrics() const { return m_metrics; }
    int PageCount() const { return m_pages; }

private:
    bool StartPage();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    PageMetrics m_metrics;
    int m_pages = 0;
};

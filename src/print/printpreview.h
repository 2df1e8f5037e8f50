#pragma once

#include "pagemetrics.h"
#include "printchoices.h"

#include <QRect>
#include <QRectF>
#include <QSize>

namespace TrueSize {
struct ImageMeasure;
}

// The print sheet's picture of the paper and of the photograph on it: the paper has the page's
// proportions, turned for landscape, as large as the sheet allows; the photograph shows at the
// size it will print, or fitted to the paper.
class CPrintPreview final
{
public:
    // Left free around the paper: the sheet's controls lie above it.
    static constexpr int kSideMargin = 30;
    static constexpr int kTopMargin = 66;
    static constexpr int kBottomMargin = 30;
    // A fitted photograph keeps this far from the paper's edges.
    static constexpr int kFitInset = 5;

    CPrintPreview(const PageMetrics &metrics, PrintOrientation orientation);

    // The paper centred in a sheet of that size; empty when the page is unknown.
    QRect Paper(QSize sheet) const;
    // The photograph on the paper; a true-size one larger than the paper reaches beyond it.
    QRectF Picture(const QRect &paper, const TrueSize::ImageMeasure &image, PrintMethod method) const;

private:
    // The page as it lies on the paper: its sides in printer pixels and dots per millimetre along them.
    QSize TurnedPage() const;
    QSizeF TurnedDotsPerMm() const;

    PageMetrics m_metrics;
    PrintOrientation m_orientation;
};

/*
 * Scales the printer's page down to the sheet and places the photograph on it by the same
 * measures. Paper comes first; its rectangle then goes to Picture on an object with the same
 * metrics and orientation. The metrics describe an upright page, and landscape is made by swapping
 * their axes.
 */
#include "printpreview.h"

#include "scale/imagescale.h"

#include <algorithm>

CPrintPreview::CPrintPreview(const PageMetrics &metrics, PrintOrientation orientation)
    : m_metrics(metrics)
    , m_orientation(orientation)
{ }

QSize CPrintPreview::TurnedPage() const
{
    return m_orientation == PrintOrientation::Landscape ? m_metrics.page.transposed() : m_metrics.page;
}

QSizeF CPrintPreview::TurnedDotsPerMm() const
{
    // Swapped together with the page's sides, so each resolution stays with the side it was
    // measured along.
    if (m_orientation == PrintOrientation::Landscape)
        return {m_metrics.dotsPerMmY, m_metrics.dotsPerMmX};
    return {m_metrics.dotsPerMmX, m_metrics.dotsPerMmY};
}

QRect CPrintPreview::Paper(QSize sheet) const
{
    const QRect available(
        kSideMargin, kTopMargin, sheet.width() - 2 * kSideMargin, sheet.height() - kTopMargin - kBottomMargin);
    const QSize page = TurnedPage();
    // Also keeps the divisions below from meeting a page side of 0.
    if (!m_metrics.IsKnown() || available.width() <= 0 || available.height() <= 0)
        return {};
    // The side that limits the scale fills the available space exactly; the other is cut to whole pixels.
    const double scaleX = double(available.width()) / page.width();
    const double scaleY = double(available.height()) / page.height();
    // The smaller scale wins so that both sides fit. A page of 4760 x 6800 in a space of 940 x 680
    // has scales of about 0.197 and 0.1, and becomes 476 x 680.
    const QSize paper = scaleX <= scaleY ? QSize(available.width(), int(page.height() * scaleX))
                                         : QSize(int(page.width() * scaleY), available.height());
    return QRect(available.left() + (available.width() - paper.width()) / 2,
        available.top() + (available.height() - paper.height()) / 2, paper.width(), paper.height());
}

QRectF CPrintPreview::Picture(const QRect &paper, const TrueSize::ImageMeasure &image, PrintMethod method) const
{
    if (paper.isEmpty() || image.size.isEmpty())
        return {};
    QSizeF shown;
    if (PrintChoices::PrintsTrueSize(method, image)) {
        // Preview pixels per printer pixel, then printer pixels per photograph pixel.
        const QSize page = TurnedPage();
        const QSizeF dotsPerMm = TurnedDotsPerMm();
        // On that paper one preview pixel stands for 10 printer pixels. A photograph 1200 pixels
        // wide at 12 pixels per millimetre, on a printer of 23.62 dots per millimetre, shows 0.1 *
        // 23.62 / 12 * 1200, about 236 pixels wide.
        shown
            = QSizeF(double(paper.width()) / page.width() * dotsPerMm.width() / image.pixelsPerMm * image.size.width(),
                double(paper.height()) / page.height() * dotsPerMm.height() / image.pixelsPerMm * image.size.height());
    } else {
        const QRectF box = QRectF(paper).adjusted(kFitInset, kFitInset, -kFitInset, -kFitInset);
        // One scale for both sides keeps the photograph's proportions, and small photographs are
        // enlarged too.
        const double scale = std::min(box.width() / image.size.width(), box.height() / image.size.height());
        shown = QSizeF(image.size) * scale;
    }
    // Taken from a QRectF because QRect::center rounds to whole pixels.
    const QPointF centre = QRectF(paper).center();
    return QRectF(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(), shown.height());
}

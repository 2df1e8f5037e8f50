/*
 * Turns the print sheet's raw choices into checked values: a copy count, a list of page indexes
 * and whether true size applies.
 */
#include "printchoices.h"

#include "scale/imagescale.h"

namespace PrintChoices {

std::optional<int> ParseCopies(const QString &text)
{
    bool ok = false;
    // " 3 " gives 3; an empty text, "2.5", "0" and a number too large for int give nothing.
    const int copies = text.trimmed().toInt(&ok);
    if (!ok || copies <= 0)
        return std::nullopt;
    return copies;
}

QList<int> PagesToPrint(PrintRange range, int current, int count)
{
    QList<int> pages;
    if (range == PrintRange::AllImages) {
        for (int index = 0; index < count; ++index)
            pages << index;
    } else if (current >= 0 && current < count) {
        // A current index outside 0 to count - 1 leaves the list empty.
        pages << current;
    }
    return pages;
}

bool PrintsTrueSize(PrintMethod method, const TrueSize::ImageMeasure &image)
{
    // The layout and the preview divide by pixelsPerMm, so it must be above 0 here.
    return method == PrintMethod::TrueSize && image.lengthMm != 0 && image.pixelsPerMm > 0;
}

} // namespace PrintChoices

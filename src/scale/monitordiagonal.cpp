/*
 * Converts monitor diagonals between stored numbers, list entries, typed text and the physical
 * size the system reports.
 */
#include "monitordiagonal.h"

#include "screenscale.h"

#include <cmath>

namespace TrueSize {

QString DiagonalText(int inches)
{
    return QStringLiteral("%1 inch").arg(inches, 2);
}

DiagonalChoice PreselectDiagonal(int stored)
{
    DiagonalChoice choice;
    if (stored < 1)
        return choice;
    // A stored 24 is selected in the list. A stored 55 goes on to the typed branch, with the list
    // left at its default.
    if (stored >= kSmallestListedDiagonal && stored <= kLargestListedDiagonal) {
        choice.listed = stored;
        return choice;
    }
    choice.typed = true;
    choice.typedText = QString::number(stored);
    return choice;
}

std::optional<int> TypedDiagonal(const QString &text)
{
    bool ok = false;
    const int inches = text.trimmed().toInt(&ok);
    // Text such as "15.6" is no whole number and fails the conversion, so it gives nothing, like
    // 0.
    if (!ok || inches <= 0)
        return std::nullopt;
    return inches;
}

std::optional<double> ReportedDiagonal(QSizeF physicalMm)
{
    if (!(physicalMm.width() > 0) || !(physicalMm.height() > 0))
        return std::nullopt;
    // A panel of 344 × 194 mm has a diagonal of about 395 mm, or 15.5 inches.
    return std::hypot(physicalMm.width(), physicalMm.height()) / kMillimetresPerInch;
}

} // namespace TrueSize

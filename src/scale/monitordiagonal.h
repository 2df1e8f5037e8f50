#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

// The monitor sizes the seller chooses from, and how a diagonal given before is offered again.
namespace TrueSize {

// One entry per whole inch, in ascending order.
constexpr int kSmallestListedDiagonal = 9;
constexpr int kLargestListedDiagonal = 40;
// Offered when nothing better is known.
constexpr int kDefaultDiagonal = 19;

// " 9 inch", "10 inch" ... : the number right-aligned to two characters.
QString DiagonalText(int inches);

// How the monitor dialog opens for the diagonal confirmed last time (-1: none).
struct DiagonalChoice
{
    int listed = kDefaultDiagonal; // the list entry selected
    bool typed = false; // the dialog opens in typed mode
    QString typedText; // shown in the edit
};
// A listed diagonal is selected in the list; a diagonal below 1 gives the default entry; any other
// diagonal, not in the list, gives the default entry and is shown typed, in typed mode.
DiagonalChoice PreselectDiagonal(int stored);

// A typed diagonal: a signed whole number above 0, else nothing.
std::optional<int> TypedDiagonal(const QString &text);

// The diagonal in inches of a screen whose physical size in millimetres the system reports;
// nothing when it reports none.
std::optional<double> ReportedDiagonal(QSizeF physicalMm);

} // namespace TrueSize

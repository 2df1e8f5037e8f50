#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace TrueSize {
struct ImageMeasure;
}

// What the seller chooses on the print sheet, in the order of its lists.
enum class PrintRange
{
    CurrentImage,
    AllImages,
};

enum class PrintOrientation
{
    Portrait,
    Landscape,
};

enum class PrintMethod
{
    TrueSize,
    FitToPage,
};

namespace PrintChoices {

// The number of copies typed by the seller: a whole number above 0, else nothing.
std::optional<int> ParseCopies(const QString &text);

// The photographs a range prints, one page each, in the product's order.
QList<int> PagesToPrint(PrintRange range, int current, int count);

// True size needs a measured photograph; any other one is fitted to the page.
bool PrintsTrueSize(PrintMethod method, const TrueSize::ImageMeasure &image);

} // namespace PrintChoices

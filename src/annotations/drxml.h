#pragma once

#include "drtypes.h"

#include <QString>

#include <optional>

// Pieces of the annotation XML as the product package holds them.
namespace DrXml {

// value with the given number of decimals as C's printf writes it in the "C" locale ("%.3f"): a
// full stop whatever the user's locale, and an exact tie rounded to even (12.0625 is "12.062").
QString Fixed(double value, int decimals);
// "%.3f", as Fixed writes it.
QString Number(double value);
// The text of a CDATA section: each "]]>" inside it closes the section and opens a new one, so the
// document stays well-formed and reads back as the same text.
QString CData(const QString &text);
// "#" and six upper-case hex digits of the 0x00BBGGRR value, blue first.
QString Color(DrColor color);
std::optional<DrColor> ParseColor(const QString &text);

} // namespace DrXml

#pragma once

#include "drtypes.h"

#include <QString>

#include <optional>

// Pieces of the annotation XML as the product package holds them.
namespace DrXml {

// "%.3f" with a full stop whatever the user's locale.
QString Number(double value);
// The text of a CDATA section: each "]]>" inside it closes the section and opens a new one, so the
// document stays well-formed and reads back as the same text.
QString CData(const QString &text);
// "#" and six upper-case hex digits of the 0x00BBGGRR value, blue first.
QString Color(DrColor color);
std::optional<DrColor> ParseColor(const QString &text);

} // namespace DrXml

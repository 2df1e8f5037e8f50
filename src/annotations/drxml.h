#pragma once

#include "drtypes.h"

#include <QString>

#include <optional>

// The colours of the annotation XML as the product package holds them.
namespace DrXml {

// "#" and six upper-case hex digits of the 0x00BBGGRR value, blue first.
QString Color(DrColor color);
std::optional<DrColor> ParseColor(const QString &text);

} // namespace DrXml

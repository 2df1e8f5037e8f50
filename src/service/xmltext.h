#pragma once

#include <QString>

// Texts written into the XML documents the service reads, the same whatever the user's locale.
namespace XmlText {

// value with the given number of decimals as C's printf writes it in the "C" locale ("%.3f"): a
// full stop whatever the user's locale, and an exact tie rounded to even (12.0625 is "12.062").
QString Fixed(double value, int decimals);
// "%.3f", as Fixed writes it.
QString Number(double value);
// The text of a CDATA section: each "]]>" inside it closes the section and opens a new one, so the
// document stays well-formed and reads back as the same text.
QString CData(const QString &text);

} // namespace XmlText

#pragma once

#include <QByteArray>

#include <optional>

// Versions as the editor, the updater and the release tool compare them, and the version file
// that announces them.
namespace Versions {

// Versions are decimal numbers from 1 to kMaxVersion. Eighteen digits fit a 64-bit number with
// room to spare, so no version text reaches the number's limit, after which no later version
// could follow.
inline constexpr qint64 kMaxVersion = 999'999'999'999'999'999;

// A version file is a few hundred bytes; an answer longer than this is no version file and is not
// read to its end.
inline constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

// The number a version text starts with: leading blanks and a sign allowed, reading stops at the
// first character that is no digit ("1209260b" is 1209260); no digits give 0; too long a number
// stays at the largest 64-bit value.
qint64 Leading(const QByteArray &text);

// Leading's number when it is a version the programs compare, from 1 to kMaxVersion.
std::optional<qint64> Usable(const QByteArray &text);

} // namespace Versions

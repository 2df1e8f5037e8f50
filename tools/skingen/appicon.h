#pragma once

#include <QImage>

// The program's icon: "LM" on the brand blue, drawn at each size a desktop asks for.
namespace AppIcon {

inline constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
inline constexpr int kWindowSize = 64; // the size the programs carry for their windows

QImage draw(int size);

} // namespace AppIcon

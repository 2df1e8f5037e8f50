#pragma once

#include "screenscales.h"

// The screen calibrations the seller confirmed, kept in the per-user settings store: the pair of
// the last calibration, which every uncalibrated monitor shares, and each monitor's own.
namespace ScreenScaleStore {

// What the settings hold; nothing calibrated when they cannot be read.
CScreenScales Read();
// Keeps a confirmed calibration of monitor, as calibrations now holds it.
void Write(const CScreenScales &calibrations, const QString &monitor, const TrueSize::ScreenScale &scale);

} // namespace ScreenScaleStore

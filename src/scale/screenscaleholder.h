#pragma once

#include "screenscale.h"

// Whoever shows photographs at true size (the main window): it keeps the screen scales and knows
// the monitor it is on, which is the monitor calibrated; a newly confirmed calibration is handed to
// it to keep and apply.
class CScreenScaleHolder
{
public:
    virtual ~CScreenScaleHolder() = default;

    // The scale of the monitor the window is on, in device pixels per millimetre; (0, 0) when the
    // screen was never calibrated.
    virtual TrueSize::ScreenScale GetScreenScale() const = 0;
    // A calibration of that monitor, in device pixels per millimetre.
    virtual void SetScreenScale(const TrueSize::ScreenScale &scale) = 0;
};

#pragma once

#include "screenscale.h"

// Whoever shows photographs at true size on this screen (the main window): it keeps the screen
// scale, and a newly confirmed calibration is handed to it to keep and apply.
class CScreenScaleHolder
{
public:
    virtual ~CScreenScaleHolder() = default;

    virtual const TrueSize::ScreenScale &GetScreenScale() const = 0;
    virtual void SetScreenScale(const TrueSize::ScreenScale &scale) = 0;
};

#pragma once

#include "scale/screenscale.h"

class QWidget;

// What a command plugged into the main window may ask of the window that runs it; the window
// implements it, and a command's tests can hand in a plain widget instead.
class CCommandHost
{
public:
    virtual ~CCommandHost() = default;

    // The window the command's dialogs and messages belong to.
    virtual QWidget *DialogParent() = 0;
    // Puts the edit the canvas holds into the product before the product is read as a whole. False
    // when the edit could not be kept and the seller has been told: what was to follow must not go on.
    virtual bool StoreCanvas() = 0;
    // Shows the product's photograph at index on the canvas.
    virtual void ShowPhotograph(int index) = 0;
    // What true size is drawn with on the window's monitor; the package's downscale follows it.
    virtual TrueSize::ScreenScale GetDrawingScale() const = 0;
};

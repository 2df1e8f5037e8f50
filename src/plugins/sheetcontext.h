#pragma once

#include "support/mainnotify.h"

#include <QRect>

#include <functional>

class CImgFile;
class CImgFileArray;
class CMeasureSizeArray;
class QWidget;

// What a sheet may know of the window that hosts it, handed to every CSheetProvider when a sheet is
// asked for. It is all a provider gets: no provider sees the main window, so a provider (and its
// sheet) can be built and tested with a plain parent widget, a photograph array and a lambda.
//
// The references are the window's own and live as long as it does (the host closes its sheet
// before the window goes). images is the product's live array: a sheet that reads it after it
// was made sees photographs added or removed since, so it checks indexes; current is the index
// at the time the sheet was asked for.
struct SheetContext
{
    // The sheet's parent: it is hosted as a child page of this window, not as a window of its own.
    QWidget *parent = nullptr;
    // Where the sheet goes, in the parent's coordinates: the working area below the title band.
    QRect rect;
    // Every photograph of the open product, in the product's order: working copies (workingPath),
    // measurements and the thumbnails the strip shows (thumbnail, IsMeasured() for the measured
    // badge).
    const CImgFileArray &images;
    // The index in images of the photograph on the canvas; -1 when none is.
    int current = -1;
    // The lengths entered in measurements since the window opened; the measurement sheet offers
    // them and adds to them.
    CMeasureSizeArray &measureSizes;
    // Asks the window for something at once, as a sheet's own MainNotified does on a later turn:
    // e.g. MainNotify::ProductDetails to open the product's details dialog. Never empty.
    std::function<void(MainNotify code, int value)> notify;

    // The photograph on the canvas, or nullptr when none is.
    const CImgFile *CurrentImage() const;
};

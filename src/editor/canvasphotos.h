#pragma once

#include "canvas/decodeahead.h"
#include "scale/screenscale.h"

#include <QImage>
#include <QTimer>

#include <optional>

class CDrMgr;
class CLmEditCtrl;
class COpenProduct;

// Moves the open product's photographs onto the editing canvas, one at a time, and what was done
// to them on the canvas back into the product. Once the seller rests on a photograph, the next and
// the previous one of the strip are decoded ahead, so stepping on shows them at once.
class CCanvasPhotos final
{
public:
    // How long a photograph is on show before its neighbours are decoded: the decode would slow
    // the photograph's own first paint, and stepping quickly through the strip passes photographs
    // whose neighbours are never looked at.
    static constexpr int kRestMs = 150;

    // All three must outlive this; screen follows the main window's calibration.
    CCanvasPhotos(COpenProduct &product, CLmEditCtrl &canvas, const TrueSize::ScreenScale &screen);
    CCanvasPhotos(const CCanvasPhotos &) = delete;
    CCanvasPhotos &operator=(const CCanvasPhotos &) = delete;

    // Puts the photograph at index on the canvas in place of the current one, which the caller has
    // stored. When the new one cannot be loaded the current one goes back on the canvas and the
    // result is false. The product's current index is left to the caller.
    bool Switch(int index);
    // Puts the canvas's annotations, and its picture when it changed (saved over the working copy),
    // into the current photograph. False when the picture could not be saved: the canvas then
    // keeps it, still marked changed.
    bool Store();
    // The same, the picture written on a worker while the window goes on (a switch to another
    // photograph): a write that fails is told by the product, which keeps the picture.
    void StoreBehind();
    // What Store would put into the current photograph, left where it is: the annotations are
    // copied into annotations; the picture is returned when the canvas changed it, else null.
    // Nothing while the canvas is still making its picture.
    std::optional<QImage> Unstored(CDrMgr &annotations) const;
    // Lets go of the photographs decoded ahead, as when the product changes.
    void DropAhead();

private:
    // The photograph on the canvas with its annotations, scale and history: still at true size when
    // the canvas was and the photograph is measured on a calibrated screen, else fitted.
    bool Show(int index);
    // The neighbours of the current photograph in the strip, decoded while it is looked at.
    void DecodeNeighbours();
    const QImage *EditedPicture() const;

    COpenProduct &m_product;
    CLmEditCtrl &m_canvas;
    const TrueSize::ScreenScale &m_screen;
    CDecodeAhead m_ahead;
    QTimer m_rest;
};

#pragma once

#include <QString>

#include <optional>

class CEditCursors;
class CLmEditCtrl;
class QCursor;
class QPainter;
class QPoint;
class QPointF;
struct DrTransform;

// What the mouse does on the canvas. One tool is the current one at a time: the canvas hands it
// the presses, drags and releases of the left button, double-clicks and keys, asks it for the
// pointer's shape and lets it draw its own marks over the annotations. Points come in canvas
// pixels, and for a press also in picture pixels.
class CCanvasTool
{
public:
    explicit CCanvasTool(CLmEditCtrl &canvas);
    virtual ~CCanvasTool() = default;
    CCanvasTool(const CCanvasTool &) = delete;
    CCanvasTool &operator=(const CCanvasTool &) = delete;

    // The canvas's mode (CLmEditCtrl::ToolMode) the tool stands for.
    virtual int Mode() const = 0;
    // Called as the tool becomes the current one, and as it stops being it.
    virtual void Activate() { }
    virtual void Deactivate() { }

    // A press of the left button; false when it starts no drag.
    virtual bool Press(QPoint canvas, QPointF image) = 0;
    // The held button moved from previous to current; press is where the drag began.
    virtual void Drag(QPoint press, QPoint previous, QPoint current) = 0;
    // The drag is over: the button came up, or the mouse went to another window.
    virtual void Release() { }
    // A double-click opens the editor of the selected annotation, whatever the tool.
    virtual void DoubleClick(QPoint canvas);
    // A key while no drag goes on; true when the tool took it.
    virtual bool Key(int /*key*/) { return false; }

    virtual QCursor CursorAt(QPoint canvas) const = 0;
    // The tool's marks over the annotations; tracking while a drag goes on.
    virtual void DrawOverlay(QPainter & /*painter*/, const DrTransform & /*transform*/, bool /*tracking*/) const { }
    // The view was fitted, zoomed or laid out at true size, or the canvas resized.
    virtual void ViewChanged() { }

protected:
    CLmEditCtrl &Canvas() const { return m_canvas; }
    // The parts of the canvas only its tools work with.
    const CEditCursors &Cursors() const;
    void PanView(QPoint by) const;
    void Record(const QString &step, std::optional<int> nudged = std::nullopt) const;
    void ReturnToSelect() const;

private:
    CLmEditCtrl &m_canvas;
};

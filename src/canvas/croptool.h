#pragma once

#include "canvastool.h"
#include "cropframe.h"

class QWidget;

// Cutting the picture down: the crop rectangle with its buttons shows while the tool is the
// current one. A drag moves the rectangle or one of its sides or corners, or, once the rectangle
// is gone, draws a new one from the press. The buttons' commands are the canvas's.
class CCropTool final : public CCanvasTool
{
public:
    CCropTool(CLmEditCtrl &canvas, QWidget *buttonParent);

    const CCropFrame &Frame() const { return m_frame; }
    CCropFrame &Frame() { return m_frame; }
    void PlaceButtons();

    int Mode() const override;
    void Activate() override;
    void Deactivate() override;
    bool Press(QPoint canvas, QPointF image) override;
    void Drag(QPoint press, QPoint previous, QPoint current) override;
    void Release() override;
    QCursor CursorAt(QPoint canvas) const override;
    void DrawOverlay(QPainter &painter, const DrTransform &transform, bool tracking) const override;
    void ViewChanged() override { PlaceButtons(); }

private:
    CCropFrame m_frame;
    int m_handle = 0;
};

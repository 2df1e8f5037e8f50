#pragma once

#include "canvastool.h"

// Moving the view: a drag anywhere on the canvas moves the picture with the mouse.
class CPanTool final : public CCanvasTool
{
public:
    using CCanvasTool::CCanvasTool;

    int Mode() const override;
    void Activate() override;
    bool Press(QPoint canvas, QPointF image) override;
    void Drag(QPoint press, QPoint previous, QPoint current) override;
    QCursor CursorAt(QPoint canvas) const override;
};

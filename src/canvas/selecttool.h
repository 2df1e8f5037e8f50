#pragma once

#include "canvastool.h"

#include <QString>

// Selecting annotations and changing them: a press selects the topmost annotation under the
// pointer, a drag moves or resizes it by the handle it grabbed, and on the picture away from
// annotations a drag moves the view. The arrow keys move the selected annotation by a pixel.
// Every drag that changes an annotation becomes one step of the history when it ends.
class CSelectTool : public CCanvasTool
{
public:
    using CCanvasTool::CCanvasTool;

    int Mode() const override;
    void Activate() override;
    bool Press(QPoint canvas, QPointF image) override;
    void Drag(QPoint press, QPoint previous, QPoint current) override;
    void Release() override;
    bool Key(int key) override;
    QCursor CursorAt(QPoint canvas) const override;
    void DrawOverlay(QPainter &painter, const DrTransform &transform, bool tracking) const override;

protected:
    // The drag that follows drags the selected annotation's handle, and ends as this step.
    void BeginDrag(int handle, const QString &step);

private:
    void Nudge(QPoint by);

    int m_handle = 0;
    QString m_step; // what the drag does, named for the history; empty when it changes nothing
};

#pragma once

#include "measureloupe.h"
#include "scale/measuremarkers.h"
#include "scale/measureview.h"
#include "skin/magnifydlg.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class CPicturePyramid;

// The measuring control: shows a photograph with its own zoom, rotation and panning, and two
// markers the seller drags onto the ends of a dimension of known length. The markers are projected
// onto a measuring line through the middle of the control; the distance between the projections
// in image pixels is the measured length. While a marker is dragged a loupe magnifies the
// photograph under it; on release a round magnifier lets the seller place it to a tenth of a pixel.
class CLmMeasureCtrl final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmMeasureCtrl)

public:
    enum class ToolMode
    {
        Normal,
        Rotate, // shows the rotate handle, which turns the view when dragged
    };
    enum class DragKind
    {
        None,
        Marker1,
        Marker2,
        Rotate,
        Pan,
    };
    static constexpr int kHandleTop = 20; // the rotate handle's distance from the top
    static inline const QColor kBackground {96, 96, 96};
    static inline const QColor kLineColour {74, 255, 255};
    static inline const QColor kLabelHaloColour {20, 40, 60};

    explicit CLmMeasureCtrl(QWidget *parent = nullptr);
    ~CLmMeasureCtrl() override;

    // Replaces the photograph: fitted, markers reset. False, showing nothing, when it cannot be read.
    bool LoadImage(const QString &path);
    bool HasImage() const { return !m_photo.isNull(); }
    QSize GetImageSize() const { return m_photo.size(); }

    MeasureOrientation GetOrientation() const { return m_markers.GetOrientation(); }
    // A new orientation resets the markers.
    void SetOrientation(MeasureOrientation orientation);
    // Fit mode: the whole photograph as large as fits, without rotation; the markers stay.
    void FitToWindow();
    // Free zoom about the control's centre.
    void SetZoom(double zoom);
    double GetZoom() const { return m_view.Zoom(); }
    CMeasureView::ZoomMode GetZoomMode() const { return m_view.GetZoomMode(); }
    void SetToolMode(ToolMode mode);
    ToolMode GetToolMode() const { return m_toolMode; }

    // The markers projected onto the measuring line, in image pixels, and their distance.
    std::array<QPointF, 2> GetMeasuredPoints() const;
    double GetMeasuredLength() const { return m_markers.Length(); }

    const CMeasureView &GetView() const { return m_view; }
    const CMeasureMarkers &GetMarkers() const { return m_markers; }
    const CMeasureLoupe &GetLoupe() const { return m_loupe; }
    DragKind GetDragKind() const { return m_drag.kind; }
    QRect GetRotateHandleRect() const;
    // The magnifier of the fine adjustment, while it is open.
    CMagnifyDlg *GetMagnifier() const { return m_magnifier; }

signals:
    // A marker drag ended and the marker has its final place.
    void MarkerPlaced();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Drag
    {
        DragKind kind = DragKind::None;
        QPoint last; // the last point handled
        QPointF remembered; // the dragged marker's place before the drag
    };
    struct Adjustment
    {
        int marker = 0;
        QPointF released; // the release point in image pixels, inside the photograph
        bool outside = false; // released outside the photograph
    };

    static int MarkerOf(DragKind kind) { return kind == DragKind::Marker1 ? 0 : 1; }
    bool IsMarkerDrag() const { return m_drag.kind == DragKind::Marker1 || m_drag.kind == DragKind::Marker2; }
    DragKind KindAt(QPoint &point);
    bool OnRotateHandle(QPoint point) const;
    void DragMarker(QPoint point);
    void DragRotate(QPoint point);
    void CancelDrag();
    void BeginFineAdjustment(QPoint release, int marker);
    void EndFineAdjustment(int result);
    void UpdateMeasured();
    void UpdateCursor(QPoint point);
    void DrawPhoto(QPainter &painter);
    void DrawMeasuringLine(QPainter &painter) const;
    void DrawLoupe(QPainter &painter) const;

    QImage m_photo;
    std::unique_ptr<CPicturePyramid> m_pyramid;
    CMeasureView m_view;
    CMeasureMarkers m_markers;
    CMeasureLoupe m_loupe;
    ToolMode m_toolMode = ToolMode::Normal;
    Drag m_drag;
    Adjustment m_adjustment;
    QPointer<CMagnifyDlg> m_magnifier;

    QImage m_rotateHandle;
    QPixmap m_glass;
    QCursor m_moveLeftRight {Qt::SizeHorCursor};
    QCursor m_moveUpDown {Qt::SizeVerCursor};
};

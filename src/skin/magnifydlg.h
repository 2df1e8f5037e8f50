#pragma once

#include <QBasicTimer>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QPixmap>

// A round lens over a point of the screen showing a magnified view (the loupe picture, made by the
// caller) with a guide line the user drags to place a measurement precisely. It ends with
// kMoved when the guide was dropped inside the lens, and with kCancelled when it was dropped
// outside, or when the pointer leaves the lens without pressing.
class CMagnifyDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMagnifyDlg)

public:
    enum class Orientation
    {
        VerticalGuide = 0, // measuring horizontally: the guide is a vertical line at x = guide
        HorizontalGuide = 1, // measuring vertically: the guide is a horizontal line at y = guide
    };
    enum Result
    {
        kMoved = 1,
        kCancelled = 2,
    };
    static constexpr int kSize = 200;
    static constexpr int kGuideReach = 8; // pixels from the guide that grab it
    static constexpr int kLeaveCheckMs = 100;

    explicit CMagnifyDlg(QWidget *parent = nullptr);

    void SetLoupe(const QImage &loupe) { m_loupe = loupe; }
    // The screen point the lens is centred on.
    void SetCentre(QPoint centre) { m_centre = centre; }
    QPoint GetCentre() const { return m_centre; }
    void SetOrientation(Orientation orientation) { m_orientation = orientation; }
    // The caller's pointer shapes: the usual one, and the one for moving the guide.
    void SetCursors(const QCursor &normal, const QCursor &moveGuide);
    // The guide's position in client pixels (x or y by the orientation).
    int GetGuide() const { return m_guide; }

    // Inside the ellipse inscribed in a client area of this size.
    static bool InsideEllipse(QPointF point, QSize client);

    // Escape: cancelled.
    void reject() override { done(kCancelled); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int AlongAxis(QPoint point) const;
    bool NearGuide(QPoint point) const;
    void UpdateCursor(QPoint point);

    QImage m_loupe;
    QPixmap m_glass;
    QPoint m_centre;
    Orientation m_orientation = Orientation::VerticalGuide;
    QCursor m_normalCursor {Qt::ArrowCursor};
    QCursor m_moveCursor {Qt::SizeHorCursor};
    int m_guide = kSize / 2;
    bool m_dragging = false;
    QBasicTimer m_leaveCheck;
};

#pragma once

#include "skin/pictures.h"

#include <QPixmap>
#include <QWidget>

// What a slider reports to its parent.
enum class SliderNotify : int
{
    Tracking = 1, // the thumb is being dragged and the position changed
    Final = 2, // a position is final: a click on the track, or the end of a drag that moved the thumb
};
Q_DECLARE_METATYPE(SliderNotify)

// A horizontal slider drawn from pictures: a thumb, and a track of left cap, middle tile and right
// cap, optionally with a filled track left of the thumb. The thumb's centre at position p is
// x(p) = trunc((p - min) / (max - min) * L + tw / 2) with tw the thumb width and L = width - tw.
class CObSliderCtrl : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CObSliderCtrl)

public:
    // The notify message of the program's sliders.
    static constexpr int kNotifyMessage = 1077;

    explicit CObSliderCtrl(QWidget *parent = nullptr);

    // Places the slider at rect inside parent and gives it its control id.
    bool Create(const QRect &rect, QWidget *parent, int id);
    int GetId() const { return m_id; }

    bool SetThumbImage(PictureId id);
    // The empty track; all three pictures must load.
    bool SetTrackImages(PictureId left, PictureId middle, PictureId right);
    // The filled track of the program's brightness and contrast sliders.
    bool SetFilledTrackImages();
    void SetRange(int minimum, int maximum);
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // 0 sends nothing.
    void SetNotify(int message) { m_notifyMessage = message; }

    // Geometry of the thumb: its centre for a position, and the position for a pointer x.
    int ThumbCentre(int pos) const;
    int PosFromX(int x) const;
    QRect ThumbRect() const;

signals:
    // Delivered on a later turn of the event loop, as a posted message: (message, code, control id).
    void Notify(int message, SliderNotify code, int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A window that stops being the active one, or a slider that is hidden, has lost the mouse:
    // the drag ends there.
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Track
    {
        QPixmap left;
        QPixmap middle;
        QPixmap right;
        QPixmap cache; // the track built at the control's width
    };
    static bool LoadTrack(Track &track, PictureId left, PictureId middle, PictureId right);
    static void BuildTrack(Track &track, int width);
    void PostNotify(SliderNotify code);
    // Stops a drag; a drag that moved the thumb ends with a final notification.
    void EndDrag();

    int m_id = 0;
    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_notifyMessage = 0;
    QPixmap m_thumb;
    Track m_empty;
    Track m_filled;
    bool m_dragging = false;
    bool m_moved = false;
    QPoint m_lastPoint;
};

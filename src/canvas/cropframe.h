#pragma once

#include "annotations/drcut.h"

#include <QRect>
#include <QSize>

#include <optional>

class QAbstractButton;
class QPainter;
class QWidget;

// The crop rectangle of the canvas and the two buttons that apply or cancel it. The
// buttons stand centred in the rectangle whenever it is not being dragged.
class CCropFrame final
{
public:
    // The commands of the two buttons.
    static constexpr int kApplyCommand = 8193;
    static constexpr int kCancelCommand = 8194;

    // The buttons are made hidden, as children of the canvas.
    explicit CCropFrame(QWidget *canvas);
    CCropFrame(const CCropFrame &) = delete;
    CCropFrame &operator=(const CCropFrame &) = delete;

    const CDrCut &Cut() const { return m_cut; }
    bool IsActive() const { return m_cut.active; }
    QAbstractButton *ApplyButton() const { return m_apply; }
    QAbstractButton *CancelButton() const { return m_cancel; }

    // A rectangle half the client's width and height, centred, mapped to the picture.
    void Start(QSize client, const DrTransform &transform);
    // No rectangle; the buttons stay as they are.
    void Stop() { m_cut.active = false; }
    // The handle a press takes: on an existing rectangle, what it grabs there (nothing: no drag);
    // without one, the bottom-right corner of a new rectangle growing from the press. The buttons
    // hide while the press lasts.
    std::optional<int> BeginPress(const DrTransform &transform, QPoint canvas, QPointF image);
    void Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current);
    int HandleAt(const DrTransform &transform, QPoint canvas, QPointF image) const;

    void PlaceButtons(const DrTransform &transform);
    void ShowButtons(bool show);

    // The whole pixels of a picture of this size inside the rectangle; nothing when there are none.
    std::optional<QRect> PictureArea(QSize picture) const;
    // The rectangle, with its handles unless a press is being tracked.
    void Draw(QPainter &painter, const DrTransform &transform, bool tracking) const;

private:
    CDrCut m_cut;
    QAbstractButton *m_apply;
    QAbstractButton *m_cancel;
};

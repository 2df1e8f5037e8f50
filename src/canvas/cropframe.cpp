/*
 * Keeps the crop rectangle in picture coordinates and its two buttons in canvas pixels. The
 * rectangle therefore stays on the same part of the photograph when the view changes, while the
 * buttons have to be placed again after each change of view or rectangle. A press picks a handle
 * and hides the buttons, drags then move that handle, and the caller places and shows the buttons
 * once the drag ends.
 */
#include "cropframe.h"

#include "cropgeometry.h"
#include "skin/obimgbutton.h"

namespace {

QAbstractButton *makeButton(QWidget *canvas, int command, PictureId picture)
{
    auto *button = new CObImgButton(canvas, command);
    button->SetImage(picture, 0, 0);
    button->hide();
    return button;
}

} // namespace

CCropFrame::CCropFrame(QWidget *canvas)
    : m_apply(makeButton(canvas, kApplyCommand, Pictures::kOk))
    , m_cancel(makeButton(canvas, kCancelCommand, Pictures::kCancel))
{ }

void CCropFrame::Start(QSize client, const DrTransform &transform)
{
    const QRect start = CropGeometry::StartRect(client);
    const QPointF first = transform.ScreenToImage(start.topLeft());
    // Width and height are added by hand because QRect::bottomRight() lies one pixel inside: from
    // x = 100 with a width of 200 it gives 299, not the edge at 300.
    const QPointF second = transform.ScreenToImage(start.topLeft() + QPoint(start.width(), start.height()));
    m_cut.left = first.x();
    m_cut.top = first.y();
    m_cut.right = second.x();
    m_cut.bottom = second.y();
    m_cut.active = true;
}

std::optional<int> CCropFrame::BeginPress(const DrTransform &transform, QPoint canvas, QPointF image)
{
    int handle = DRH_BOTTOMRIGHT;
    if (m_cut.active) {
        handle = m_cut.HitTestHandle(transform, canvas, image);
        if (handle == DRH_NONE)
            return std::nullopt;
    } else {
        // The new rectangle starts empty, with both corners on the press; the drag then moves the
        // bottom-right one away.
        m_cut.active = true;
        m_cut.left = m_cut.right = image.x();
        m_cut.top = m_cut.bottom = image.y();
    }
    ShowButtons(false);
    return handle;
}

void CCropFrame::Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current)
{
    m_cut.Drag(transform, handle, press, previous, current);
}

int CCropFrame::HandleAt(const DrTransform &transform, QPoint canvas, QPointF image) const
{
    // Stop leaves the old coordinates in place, so the active flag is what keeps a vanished
    // rectangle from being grabbed.
    return m_cut.active ? m_cut.HitTestHandle(transform, canvas, image) : DRH_NONE;
}

void CCropFrame::PlaceButtons(const DrTransform &transform)
{
    if (!m_cut.active)
        return;
    const auto [apply, cancel]
        = CropGeometry::ButtonPositions(m_cut.GetScreenRect(transform), m_apply->size(), m_cancel->size());
    m_apply->move(apply);
    m_cancel->move(cancel);
}

void CCropFrame::ShowButtons(bool show)
{
    m_apply->setVisible(show);
    m_cancel->setVisible(show);
}

std::optional<QRect> CCropFrame::PictureArea(QSize picture) const
{
    // The default transform stands in for the canvas's own, so the result does not depend on the
    // current zoom or pan.
    return CropGeometry::PictureArea(m_cut.GetImageRect(DrTransform()), picture);
}

void CCropFrame::Draw(QPainter &painter, const DrTransform &transform, bool tracking) const
{
    if (!m_cut.active)
        return;
    m_cut.Draw(painter, transform);
    if (!tracking)
        m_cut.DrawTracker(painter, transform);
}

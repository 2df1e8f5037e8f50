/*
 * Shows a photograph with two markers and the measuring line between them, and lets the mouse pan,
 * rotate and place markers. The markers are kept in photograph pixels, and the view maps them to
 * the screen, so each change of view is followed by updating or resetting them. A press chooses
 * the kind of drag, moves carry it on, and a release ends it. Releasing a marker opens the
 * magnifier for a fine adjustment, whose end settles the marker and emits MarkerPlaced. Painting
 * only reads this state.
 */
#include "lmmeasurectrl.h"

#include "skin/magnifydlg.h"
#include "skin/pictures.h"
#include "support/imageservices.h"
#include "support/koreanfonts.h"
#include "support/picturepyramid.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kLabelPoints = 10;
constexpr QSize kLabelBox(200, 100);
constexpr int kLabelRise = 10; // the label's centre lies this far above the segment's middle
constexpr int kLabelGap = 4; // a vertical line's label starts this far right of it

// Cuts the fraction off where QPointF::toPoint() would round: 10.7 becomes 10, not 11.
QPoint truncated(QPointF point)
{
    return {int(point.x()), int(point.y())};
}

} // namespace

CLmMeasureCtrl::CLmMeasureCtrl(QWidget *parent)
    : QWidget(parent)
    , m_pyramid(std::make_unique<CPicturePyramid>())
    , m_glass(Pictures::loadPixmap(Pictures::kLoupeGlass))
{
    // Every pixel is painted, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button down as well, or the cursor could not change over a marker.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    // A picture or cursor that cannot be loaded leaves its member as it was, and construction goes
    // on.
    if (const std::optional<QImage> handle = Pictures::load(Pictures::kRotateHandle))
        m_rotateHandle = *handle;
    if (const std::optional<QImage> mask = Pictures::load(Pictures::kLoupeMask))
        m_loupe.SetMask(*mask);
    if (const std::optional<QCursor> cursor = Pictures::loadCursor(Pictures::kLineMoveLeftRight))
        m_moveLeftRight = *cursor;
    if (const std::optional<QCursor> cursor = Pictures::loadCursor(Pictures::kLineMoveUpDown))
        m_moveUpDown = *cursor;
}

CLmMeasureCtrl::~CLmMeasureCtrl() = default;

bool CLmMeasureCtrl::LoadImage(const QString &path)
{
    // The old photograph goes first, so a failed load leaves the control empty rather than showing
    // the previous picture.
    m_photo = QImage();
    m_pyramid->Clear();
    m_view.Reset();
    const std::optional<QImage> photo = ImageServices::loadPhoto(path);
    if (!photo) {
        update();
        return false;
    }
    m_photo = *photo;
    m_pyramid->SetPicture(m_photo);
    // The view is fitted before the markers are reset, because their starting places are worked
    // out from it.
    m_view.Fit(size(), m_photo.size());
    m_markers.Reset(m_view, size());
    update();
    return true;
}

void CLmMeasureCtrl::SetOrientation(MeasureOrientation orientation)
{
    if (orientation == m_markers.GetOrientation())
        return;
    m_markers.SetOrientation(orientation);
    // Markers placed for the other orientation are not carried over; both start again.
    m_markers.Reset(m_view, size());
    update();
}

void CLmMeasureCtrl::FitToWindow()
{
    m_view.SetZoomMode(CMeasureView::ZoomMode::Fit);
    m_view.Fit(size(), m_photo.size());
    UpdateMeasured();
}

void CLmMeasureCtrl::SetZoom(double zoom)
{
    if (!HasImage())
        return;
    m_view.SetZoom(zoom, size());
    UpdateMeasured();
}

void CLmMeasureCtrl::SetToolMode(ToolMode mode)
{
    if (mode == m_toolMode)
        return;
    m_toolMode = mode;
    if (mode == ToolMode::Normal)
        setCursor(Qt::ArrowCursor);
    update();
}

std::array<QPointF, 2> CLmMeasureCtrl::GetMeasuredPoints() const
{
    return {m_markers.Measured(0), m_markers.Measured(1)};
}

// Centred across the control at a fixed height: a control 800 wide and a handle 100 wide give a
// left edge of 350. It depends on the width alone, so it needs no update after a resize.
QRect CLmMeasureCtrl::GetRotateHandleRect() const
{
    return {QPoint((width() - m_rotateHandle.width()) / 2, kHandleTop), m_rotateHandle.size()};
}

// To be called after a change of view, size or marker, so that the measured points agree with what
// is painted next.
void CLmMeasureCtrl::UpdateMeasured()
{
    m_markers.Update(m_view, size());
    update();
}

void CLmMeasureCtrl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!HasImage())
        return;
    // Only in Fit mode does the zoom follow the control's size; a zoom that was set stays.
    if (m_view.GetZoomMode() == CMeasureView::ZoomMode::Fit)
        m_view.Fit(size(), m_photo.size());
    // The measuring line runs through the middle of the control wherever that now is.
    UpdateMeasured();
}

// Pressing, dragging, releasing.

void CLmMeasureCtrl::mousePressEvent(QMouseEvent *event)
{
    // One drag at a time: a press during a drag is ignored.
    if (event->button() != Qt::LeftButton || !HasImage() || m_drag.kind != DragKind::None)
        return;
    QPoint point = event->position().toPoint();
    m_drag.kind = KindAt(point);
    // KindAt may have moved point onto the marker's line, so the drag is reckoned from there and
    // not from where the button went down.
    m_drag.last = point;
    // What CancelDrag puts back if a marker drag is broken off.
    m_drag.remembered = m_markers.Marker(MarkerOf(m_drag.kind));
    if (IsMarkerDrag())
        update();
}

// Markers win over the rotate handle, and whatever is left pans. Hitting a marker has effects
// beyond the answer: point is changed, the pointer is moved and the loupe is built for the first
// paint of the drag.
CLmMeasureCtrl::DragKind CLmMeasureCtrl::KindAt(QPoint &point)
{
    if (const std::optional<int> marker = m_markers.MarkerAt(point, m_view)) {
        // The pointer jumps onto the marker's line, so the marker does not jump to the pointer.
        point = m_markers.OntoMarker(point, *marker, m_view);
        QCursor::setPos(mapToGlobal(point));
        m_loupe.Build(m_photo, m_view, point, size(), GetOrientation(), true);
        return *marker == 0 ? DragKind::Marker1 : DragKind::Marker2;
    }
    if (m_toolMode == ToolMode::Rotate && OnRotateHandle(point))
        return DragKind::Rotate;
    return DragKind::Pan;
}

bool CLmMeasureCtrl::OnRotateHandle(QPoint point) const
{
    const QRect handle = GetRotateHandleRect();
    // Transparent pixels of the handle do not count as a hit. The contains() test must come first,
    // as it keeps pixel() within the picture.
    return handle.contains(point) && qAlpha(m_rotateHandle.pixel(point - handle.topLeft())) != 0;
}

void CLmMeasureCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_drag.kind == DragKind::None) {
        UpdateCursor(point);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        CancelDrag(); // the button went up elsewhere: the control no longer has the pointer
        return;
    }
    if (point == m_drag.last)
        return;
    // A pan does nothing here; the photograph moves when the button is released.
    if (IsMarkerDrag())
        DragMarker(point);
    else if (m_drag.kind == DragKind::Rotate)
        DragRotate(point);
}

void CLmMeasureCtrl::DragMarker(QPoint point)
{
    const int marker = MarkerOf(m_drag.kind);
    // The difference of two unmapped points is a distance in photograph pixels: at a zoom of 0.5,
    // 10 pixels on screen move the marker by 20.
    const QPointF by = m_view.Unmap(point) - m_view.Unmap(m_drag.last);
    m_markers.SetMarker(marker, m_markers.Marker(marker) + by);
    m_markers.Update(m_view, size());
    m_loupe.Build(m_photo, m_view, point, size(), GetOrientation(), true);
    m_drag.last = point;
    update();
}

void CLmMeasureCtrl::DragRotate(QPoint point)
{
    // When the movement is too small for a step, m_drag.last stays where it is, so that slow
    // movements add up until they make one.
    const int steps = CMeasureView::RotateSteps(point.x() - m_drag.last.x());
    if (steps == 0)
        return;
    m_view.Rotate(steps, size());
    // Turning the photograph discards the markers' places; they start again for the new view.
    m_markers.Reset(m_view, size());
    m_drag.last = point;
    update();
}

void CLmMeasureCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag.kind == DragKind::None)
        return;
    const QPoint point = event->position().toPoint();
    // Copied before the kind is cleared, because the pan and the fine adjustment below still need
    // the drag.
    const Drag drag = m_drag;
    const bool marker = IsMarkerDrag();
    m_drag.kind = DragKind::None;
    // Moves leave m_drag.last alone while panning, so the whole pan is made here: pressed at (100,
    // 80) and released at (130, 90), the view gets exactly these two points. In a marker drag last
    // has followed the pointer, which leaves little or nothing to pan.
    m_view.Pan(drag.last, point);
    UpdateMeasured();
    if (marker)
        BeginFineAdjustment(point, MarkerOf(drag.kind));
}

void CLmMeasureCtrl::CancelDrag()
{
    if (m_drag.kind == DragKind::None)
        return;
    // Only a marker goes back. Rotation steps already made stay, and a pan has not changed the
    // view yet.
    if (IsMarkerDrag())
        m_markers.SetMarker(MarkerOf(m_drag.kind), m_drag.remembered);
    m_drag.kind = DragKind::None;
    UpdateMeasured();
}

bool CLmMeasureCtrl::event(QEvent *event)
{
    // A window that stops being the active one has lost the mouse to another.
    if (event->type() == QEvent::WindowDeactivate)
        CancelDrag();
    return QWidget::event(event);
}

void CLmMeasureCtrl::hideEvent(QHideEvent *event)
{
    CancelDrag();
    QWidget::hideEvent(event);
}

// The fine adjustment in the magnifier.

void CLmMeasureCtrl::BeginFineAdjustment(QPoint release, int marker)
{
    // m_adjustment and m_loupe must stay as they are set here until EndFineAdjustment, which turns
    // the magnifier's answer back into photograph pixels with them.
    m_adjustment.marker = marker;
    const QPointF image = m_view.Unmap(release);
    // Noted before clamping: a marker released beyond the photograph has to be brought back to its
    // edge even if the magnifier changes nothing.
    m_adjustment.outside = !InsideImage(image, m_photo.size());
    m_adjustment.released = ClampToImage(image, m_photo.size());
    // Mapped back from the clamped point, so the magnifier opens over the photograph even when the
    // release was outside it.
    const QPoint at = truncated(m_view.Map(m_adjustment.released));
    m_loupe.Build(m_photo, m_view, at, size(), GetOrientation(), false);
    const QPoint centre = mapToGlobal(at);
    QCursor::setPos(centre);

    auto *magnifier = new CMagnifyDlg(this);
    // The dialog deletes itself when it closes; m_magnifier only refers to it.
    magnifier->setAttribute(Qt::WA_DeleteOnClose);
    magnifier->SetLoupe(m_loupe.Image());
    magnifier->SetCentre(centre);
    // A horizontal measurement has upright marker lines, so the guide moved in the magnifier is
    // upright too.
    magnifier->SetOrientation(GetOrientation() == MeasureOrientation::Horizontal
            ? CMagnifyDlg::Orientation::VerticalGuide
            : CMagnifyDlg::Orientation::HorizontalGuide);
    magnifier->SetCursors(
        cursor(), GetOrientation() == MeasureOrientation::Horizontal ? m_moveLeftRight : m_moveUpDown);
    connect(magnifier, &QDialog::finished, this, &CLmMeasureCtrl::EndFineAdjustment);
    m_magnifier = magnifier;
    // open() returns at once; the result arrives later through finished.
    magnifier->open();
}

// There are three outcomes: a moved guide sets the marker, an unmoved one takes the clamped point
// if the release was outside, and otherwise the marker stays where the drag left it. MarkerPlaced
// is emitted in each case, after the measured points are renewed, so listeners read current ones.
void CLmMeasureCtrl::EndFineAdjustment(int result)
{
    const int marker = m_adjustment.marker;
    if (result == CMagnifyDlg::kMoved && m_magnifier) {
        const int guide = m_magnifier->GetGuide();
        // The guide gives one coordinate only; the other is taken from the loupe's centre.
        const QPoint picked = GetOrientation() == MeasureOrientation::Horizontal
            ? QPoint(guide, CMeasureLoupe::kCentre.y())
            : QPoint(CMeasureLoupe::kCentre.x(), guide);
        m_markers.SetMarker(marker, m_loupe.ToImage(picked));
    } else if (m_adjustment.outside) {
        m_markers.SetMarker(marker, m_adjustment.released);
    }
    m_magnifier = nullptr;
    UpdateMeasured();
    emit MarkerPlaced();
}

void CLmMeasureCtrl::UpdateCursor(QPoint point)
{
    if (!HasImage() || !m_markers.MarkerAt(point, m_view)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(GetOrientation() == MeasureOrientation::Horizontal ? m_moveLeftRight : m_moveUpDown);
}

// Painting.

void CLmMeasureCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole control, as WA_OpaquePaintEvent demands; unpainted parts would keep stale
    // pixels.
    painter.fillRect(rect(), kBackground);
    if (!HasImage())
        return;
    DrawPhoto(painter);
    if (m_toolMode == ToolMode::Rotate)
        painter.drawImage(GetRotateHandleRect().topLeft(), m_rotateHandle);
    DrawMeasuringLine(painter);
    if (IsMarkerDrag())
        DrawLoupe(painter);
}

void CLmMeasureCtrl::DrawPhoto(QPainter &painter)
{
    // Drawn from the smallest halved copy that still has a pixel for every pixel on screen.
    const QSize onScreen(
        int(std::ceil(m_photo.width() * m_view.Zoom())), int(std::ceil(m_photo.height() * m_view.Zoom())));
    // For a 4000 x 3000 photograph at a zoom of 0.2 the screen needs 800 x 600, so the halved copy
    // of 1000 x 750 serves and the one of 500 x 375 would be too coarse.
    const QImage &copy = m_pyramid->AtLeast(onScreen);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Qt applies the left factor first: the copy is scaled up to photograph pixels (4000 / 1000 =
    // 4), then the view's transform applies as it would to the photograph itself.
    painter.setTransform(
        QTransform::fromScale(double(m_photo.width()) / copy.width(), double(m_photo.height()) / copy.height())
        * m_view.Transform());
    painter.drawImage(0, 0, copy);
    painter.restore();
}

void CLmMeasureCtrl::DrawMeasuringLine(QPainter &painter) const
{
    const QLineF line = m_markers.ControlLine(m_view, size());
    const QPoint one = truncated(line.p1());
    const QPoint two = truncated(line.p2());
    painter.setPen(QPen(kLineColour, 1));
    painter.drawLine(one, two);
    if (GetOrientation() == MeasureOrientation::Horizontal) {
        // Each marker is drawn as a line across the whole control, at right angles to the
        // measuring line.
        painter.drawLine(one.x(), 0, one.x(), height());
        painter.drawLine(two.x(), 0, two.x(), height());
    } else {
        painter.drawLine(0, one.y(), width(), one.y());
        painter.drawLine(0, two.y(), width(), two.y());
    }
    painter.setFont(KoreanFonts::paintFont(KoreanFonts::kGulim, kLabelPoints));
    // Beside the line, never across it: above a horizontal one, to the right of a vertical one.
    const QPoint middle = (one + two) / 2;
    QRect label(QPoint(), kLabelBox);
    int alignment = Qt::AlignCenter;
    if (GetOrientation() == MeasureOrientation::Horizontal) {
        label.moveCenter(middle - QPoint(0, kLabelRise));
    } else {
        // With the middle at (300, 200) the box starts at (304, 150) and is 100 high, so the text,
        // centred vertically, sits level with the middle.
        label.moveTopLeft(QPoint(middle.x() + kLabelGap, middle.y() - kLabelBox.height() / 2));
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // A dark halo under the cyan figures: they read on a pale photograph as on a dark one.
    const QString length = QString::number(int(GetMeasuredLength()));
    painter.setPen(kLabelHaloColour);
    // The text is drawn once in each of the eight neighbouring positions, then once on top in the
    // line's colour.
    for (const QPoint by : {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0), QPoint(1, 0), QPoint(-1, 1),
             QPoint(0, 1), QPoint(1, 1)})
        painter.drawText(label.translated(by), alignment | Qt::TextSingleLine, length);
    painter.setPen(kLineColour);
    painter.drawText(label, alignment | Qt::TextSingleLine, length);
}

void CLmMeasureCtrl::DrawLoupe(QPainter &painter) const
{
    if (m_loupe.IsEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.drawImage(m_loupe.Rect(), m_loupe.Image());
    QRect glass(QPoint(), m_glass.size());
    // The glass is centred on the loupe, so the two pictures need not be the same size.
    glass.moveCenter(m_loupe.Rect().center());
    painter.drawPixmap(glass.topLeft(), m_glass);
    painter.restore();
}

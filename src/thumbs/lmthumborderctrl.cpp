/*
 * Lets the user select entries in a grid and drag them into another order. The mouse handlers turn
 * view points into content points and hand them to m_order, which holds the entries and the state
 * of the gesture; OnDraw then paints what m_order reports. A gesture is a press, any number of
 * moves and a release, and EndGesture clears up after it, also when it is cut short. While the
 * pointer is held above or below the viewport, a timer repeats the last move so that the grid goes
 * on scrolling.
 */
#include "thumbs/lmthumborderctrl.h"

#include "skin/posted.h"
#include "support/imageservices.h"
#include "support/koreanfonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

using namespace ThumbOrderGrid;

namespace {

const QColor kSelectedFrame(255, 0, 0);
const QColor kFrame(102, 102, 102);
const QColor kBand(242, 242, 244);
const QColor kDragBand(208, 210, 215);
const QColor kBandFrame(186, 187, 192);
const QColor kDropMarker(255, 0, 0);
constexpr int kNumberPoints = 9;
// The dragged picture shows the cells beneath it.
constexpr double kDragOpacity = 100.0 / 255.0;
constexpr int kScrollRepeatMs = 50;

// A one-pixel line just inside rect.
void DrawFrame(QPainter &painter, const QRect &rect, const QColor &colour)
{
    // QRect's right and bottom are the last pixels inside it: for a rect 4 wide starting at 0, the
    // vertical lines fill columns 0 and 3.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// The picture centred in its box and the box's three frames, outermost first.
void DrawPictureBox(QPainter &painter, const QRect &box, const QImage &picture, bool selected)
{
    // An odd remainder goes to the right and bottom: a picture 75 wide in a box of 100 gets 12
    // pixels on the left and 13 on the right.
    const QPoint origin
        = box.topLeft() + QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2);
    painter.drawImage(origin, picture);
    // Both cases use three one-pixel frames, so selecting an entry shifts nothing: selected is
    // red, red, white, otherwise grey, white, white. They are drawn after the picture and cover
    // its edge where it reaches that far.
    const QColor colours[] = {selected ? kSelectedFrame : kFrame, selected ? kSelectedFrame : Qt::white, Qt::white};
    QRect frame = box;
    for (const QColor &colour : colours) {
        DrawFrame(painter, frame, colour);
        frame.adjust(1, 1, -1, -1);
    }
}

} // namespace

CLmThumbOrderCtrl::CLmThumbOrderCtrl(QWidget *parent)
    : CObScrollWnd(parent)
{
    qRegisterMetaType<OrderGridNotify>();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the columns follow the width instead
    // Qt leaves the viewport's background uncleared, which is why OnDraw begins by filling all of
    // the visible area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::ClickFocus);
    m_scrollRepeat.setInterval(kScrollRepeatMs);
    // A pointer at rest sends no move events, so the timer replays its last view point. As the
    // grid scrolls, that same point falls on other content: at view y 210, a scroll of 100 gives
    // content y 310 and a scroll of 120 gives 330.
    connect(&m_scrollRepeat, &QTimer::timeout, this, [this] { PointerMoved(m_pointer); });
}

void CLmThumbOrderCtrl::LoadEntries(const QList<QImage> &thumbnails)
{
    std::vector<CThumb> entries;
    entries.reserve(size_t(thumbnails.size()));
    for (const QImage &thumbnail : thumbnails)
        entries.push_back({ImageServices::fitIntoBox(thumbnail, kPictureBox), 0});
    m_order.Load(std::move(entries));
    // A gesture still under way refers to the entries just replaced, so it is dropped.
    EndGesture();
    UpdateContentSize();
}

void CLmThumbOrderCtrl::Restore()
{
    m_order.Restore();
    EndGesture();
}

QRect CLmThumbOrderCtrl::ViewCellRect(int position) const
{
    // The reverse of ToContents: a cell at content y 300 appears at view y 180 when the grid is
    // scrolled by 120.
    return CellRect(position, m_order.GetColumns()).translated(-GetScrollPosition());
}

void CLmThumbOrderCtrl::UpdateContentSize()
{
    // The width comes first, since it decides the columns and so the content height passed on
    // below.
    m_order.SetClientWidth(viewport()->width());
    // Only rows scroll: no width is given, so no horizontal bar ever shows.
    SetScrollSizes(QSize(0, m_order.GetContentHeight()), QSize(0, kPageStep), QSize(0, kLineStep));
}

void CLmThumbOrderCtrl::resizeEvent(QResizeEvent *event)
{
    CObScrollWnd::resizeEvent(event);
    UpdateContentSize();
}

QPoint CLmThumbOrderCtrl::ToContents(QPoint viewPoint) const
{
    return viewPoint + QPoint(0, GetScrollPosition().y());
}

void CLmThumbOrderCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_order.IsButtonDown())
        EndGesture(); // its release never came
    const Qt::KeyboardModifiers keys = event->modifiers();
    // No value means the press is ignored. A negative one still takes the focus and repaints, but
    // there is no entry to announce.
    const std::optional<int> pressed
        = m_order.Press(ToContents(event->position().toPoint()), keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
    if (!pressed)
        return;
    if (*pressed >= 0) {
        const int startingIndex = *pressed;
        Post(this, [this, startingIndex] { emit Notified(OrderGridNotify::EntryPressed, startingIndex); });
    }
    viewport()->update();
    setFocus(Qt::MouseFocusReason);
}

void CLmThumbOrderCtrl::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_order.IsButtonDown())
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        // The button went up where the grid could not see it: the gesture is lost, not applied.
        EndGesture();
        return;
    }
    PointerMoved(event->position().toPoint());
}

void CLmThumbOrderCtrl::PointerMoved(QPoint viewPoint)
{
    // Taken before Move, which may turn the press into a drag; comparing the two makes the drag
    // picture once, at that turn, and not on every move.
    const bool wasDragging = m_order.IsDragging();
    if (m_order.Move(ToContents(viewPoint), viewport()->rect().contains(viewPoint))) {
        if (m_order.IsDragging() && !wasDragging)
            MakeDragPicture();
        if (m_order.IsDragging())
            viewport()->setCursor(m_order.GetDropTarget().IsSet() ? Qt::ArrowCursor : Qt::ForbiddenCursor);
        viewport()->update();
    }
    AutoScroll(viewPoint);
    m_pointer = viewPoint;
    // With a height of 200, y 199 is still inside and y 200 is beyond. Leaving by the left or
    // right side alone does not start the timer.
    const bool beyondEdge = viewPoint.y() < 0 || viewPoint.y() >= viewport()->height();
    // A running timer is left alone, because start() would begin its interval anew and moves
    // arriving faster than every 50 ms would keep it from firing.
    if (!beyondEdge)
        m_scrollRepeat.stop();
    else if (!m_scrollRepeat.isActive())
        m_scrollRepeat.start();
}

void CLmThumbOrderCtrl::AutoScroll(QPoint viewPoint)
{
    QScrollBar *bar = verticalScrollBar();
    // The namespace's function is named in full because this method hides it. It works out the new
    // scroll value, and the bar is touched only if that differs.
    const int scroll = ThumbOrderGrid::AutoScroll(bar->value(), viewPoint.y(), viewport()->height(), bar->maximum());
    if (scroll != bar->value())
        bar->setValue(scroll);
}

void CLmThumbOrderCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_order.IsButtonDown())
        return;
    // Release has to come before EndGesture, which cancels whatever gesture is still open.
    m_order.Release();
    EndGesture();
}

void CLmThumbOrderCtrl::hideEvent(QHideEvent *event)
{
    // A hidden grid may never see the release, and the repeat timer would go on running.
    EndGesture();
    CObScrollWnd::hideEvent(event);
}

void CLmThumbOrderCtrl::EndGesture()
{
    // Also called when no gesture is open, as after loading or restoring, so each step here must
    // be harmless when there is nothing to end.
    m_scrollRepeat.stop();
    m_order.Cancel();
    m_dragPicture = {};
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
}

void CLmThumbOrderCtrl::MakeDragPicture()
{
    // The pressed entry as a selected cell without its number.
    m_dragPicture = QImage(kCell, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the parts not drawn below need this fill.
    m_dragPicture.fill(Qt::white);
    QPainter painter(&m_dragPicture);
    const QRect cell(QPoint(0, 0), kCell);
    DrawPictureBox(painter, PictureBox(cell), m_order.GetEntry(m_order.GetPressedPosition()).cellPicture, true);
    const QRect band = NumberBand(cell);
    painter.fillRect(band, kDragBand);
    DrawFrame(painter, band, kBandFrame);
}

void CLmThumbOrderCtrl::OnDraw(QPainter &painter)
{
    const QPoint scroll = GetScrollPosition();
    // The painter works in content coordinates, so the visible area begins at the scroll position
    // and not at 0, 0.
    painter.fillRect(QRect(scroll, viewport()->size()), Qt::white);
    QFont font(KoreanFonts::kGulim.toString());
    font.setPointSize(kNumberPoints);
    painter.setFont(font);
    // Only entries within the visible height are painted, so a long list costs no more than the
    // rows on screen.
    const QList<int> visible
        = VisibleEntries(scroll.y(), viewport()->height(), m_order.GetCount(), m_order.GetColumns());
    for (const int position : visible)
        PaintCell(painter, position);
    // The band, the drop marker and the dragged picture come after the cells so that they lie on
    // top of them.
    if (const QRect band = m_order.GetBand(); !band.isNull())
        DrawFrame(painter, band, Qt::black);
    if (!m_order.IsDragging())
        return;
    painter.fillRect(DropMarker(m_order.GetDropTarget(), m_order.GetColumns()), kDropMarker);
    if (m_dragPicture.isNull())
        return;
    painter.setOpacity(kDragOpacity);
    // Half a cell is taken off so that the picture's centre, not its corner, sits at the last
    // pointer position.
    painter.drawImage(m_order.GetLastPoint() - QPoint(kCell.width() / 2, kCell.height() / 2), m_dragPicture);
    painter.setOpacity(1);
}

void CLmThumbOrderCtrl::PaintCell(QPainter &painter, int position) const
{
    const QRect cell = CellRect(position, m_order.GetColumns());
    const CThumb &entry = m_order.GetEntry(position);
    DrawPictureBox(painter, PictureBox(cell), entry.cellPicture, m_order.IsShownSelected(position));
    const QRect band = NumberBand(cell);
    painter.fillRect(band, kBand);
    DrawFrame(painter, band, kBandFrame);
    painter.setPen(Qt::black);
    // The number comes from startingIndex and not from the position: an entry whose startingIndex
    // is 4 shows 5 wherever it stands.
    painter.drawText(
        band, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, QString::number(entry.startingIndex + 1));
}

#pragma once

#include "skin/obscrollwnd.h"
#include "thumbs/thumborder.h"

#include <QImage>
#include <QList>
#include <QTimer>

// What the order grid reports to its sheet (the code of its notification; the value goes beside it).
enum class OrderGridNotify : int
{
    EntryPressed = 1, // value: the starting index of the pressed entry, to preview
};
Q_DECLARE_METATYPE(OrderGridNotify)

// The grid of the order sheet: every photograph of the product as a numbered cell, scrolled by rows.
// The seller selects entries with the mouse and drags them to a new place; the number on a cell
// stays the photograph's place when the grid was filled. Pressing an entry asks the sheet to
// preview it.
class CLmThumbOrderCtrl final : public CObScrollWnd
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmThumbOrderCtrl)

public:
    static constexpr int kId = 4097;

    explicit CLmThumbOrderCtrl(QWidget *parent = nullptr);

    // One entry per photograph, from the photographs' own thumbnails in the product's order; no
    // photograph is read again.
    void LoadEntries(const QList<QImage> &thumbnails);
    // The order the grid was filled in again, nothing selected.
    void Restore();
    // The starting indexes in grid order.
    QList<int> GetOrder() const { return m_order.GetOrder(); }
    const CThumbOrder &Order() const { return m_order; }
    // Where an entry is drawn now, in the view's coordinates.
    QRect ViewCellRect(int position) const;

signals:
    // Delivered on a later turn of the event loop, as a posted message.
    void Notified(OrderGridNotify code, int value);

protected:
    void OnDraw(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateContentSize();
    QPoint ToContents(QPoint viewPoint) const;
    void PointerMoved(QPoint viewPoint);
    void AutoScroll(QPoint viewPoint);
    void EndGesture();
    void PaintCell(QPainter &painter, int position) const;
    void MakeDragPicture();

    CThumbOrder m_order;
    QImage m_dragPicture;
    // While the pointer is held above or below the grid during a gesture, the grid keeps scrolling
    // towards it, as if the pointer kept moving there.
    QTimer m_scrollRepeat;
    QPoint m_pointer;
};

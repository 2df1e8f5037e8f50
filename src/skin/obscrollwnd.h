#pragma once

#include <QAbstractScrollArea>

// A plain scrolling window: the derived class paints its whole contents in contents coordinates
// (OnDraw) and the window shows the part scrolled into view. Scroll bars appear only when the
// contents are larger than the window; the wheel scrolls by the system's lines per notch.
class CObScrollWnd : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CObScrollWnd)

public:
    explicit CObScrollWnd(QWidget *parent = nullptr);

    // A page or line of 0 means a tenth of the total and a tenth of the page.
    void SetScrollSizes(QSize total, QSize page = {}, QSize line = {});
    QSize GetTotalSize() const { return m_total; }
    QSize GetPageSize() const { return m_page; }
    QSize GetLineSize() const { return m_line; }
    // The contents point at the window's top-left corner.
    QPoint GetScrollPosition() const;
    void ScrollToPosition(QPoint contentsPoint);

protected:
    // Paints the contents; the painter is already moved by the scroll position.
    virtual void OnDraw(QPainter &painter) = 0;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();

    QSize m_total;
    QSize m_page;
    QSize m_line;
};

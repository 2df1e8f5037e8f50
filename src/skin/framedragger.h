#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QMouseEvent;
class QWidget;

// Lets a window without a system frame be moved by pressing in its caption band (the top rows of
// its client area) and, optionally, resized by a square in its bottom-right corner. It watches the
// window's own mouse events, so child controls in those areas keep their clicks.
class CFrameDragger final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFrameDragger)

public:
    CFrameDragger(QWidget *window, int captionHeight);

    void SetCaptionHeight(int height) { m_captionHeight = height; }
    // Each move of a corner drag changes the size by the pointer's movement since the last move,
    // never below minimum.
    void SetResizeCorner(int size, QSize minimum);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag
    {
        None,
        Move,
        Resize,
    };
    bool InResizeCorner(QPoint pos) const;
    bool Press(const QMouseEvent &event);
    bool Move(const QMouseEvent &event);

    QWidget *m_window;
    int m_captionHeight;
    int m_cornerSize = 0;
    QSize m_minimumSize;
    Drag m_drag = Drag::None;
    QPoint m_last; // global pointer position of the previous event
};

#pragma once

#include <QCursor>

#include <optional>

// The pointer shapes of the canvas, chosen by what the pointer would grab (a handle code).
class CEditCursors final
{
public:
    // The program's own select and hand cursors; without a select cursor the arrow stands in.
    void Set(const std::optional<QCursor> &select, const QCursor &hand);
    const QCursor &Hand() const { return m_hand; }
    // Nothing grabbed shows the select cursor in select mode; the line ends show the hand.
    QCursor For(int handle, bool selectMode) const;

private:
    std::optional<QCursor> m_select;
    QCursor m_hand {Qt::OpenHandCursor};
};

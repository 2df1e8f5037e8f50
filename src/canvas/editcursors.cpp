/*
 * Turns a handle code into a pointer shape, with the select and hand cursors supplied through Set.
 */
#include "editcursors.h"

#include "annotations/drtypes.h"

void CEditCursors::Set(const std::optional<QCursor> &select, const QCursor &hand)
{
    m_select = select;
    m_hand = hand;
}

QCursor CEditCursors::For(int handle, bool selectMode) const
{
    switch (handle) {
    case DRH_NONE:
        // The mode matters only here; a grabbed handle gives the same shape in every mode.
        return selectMode && m_select ? *m_select : QCursor(Qt::ArrowCursor);
    case DRH_MOVE:
        return Qt::SizeAllCursor;
    // Opposite corners are dragged along the same diagonal, so they share a shape.
    case DRH_TOPLEFT:
    case DRH_BOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case DRH_TOPRIGHT:
    case DRH_BOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    case DRH_LEFT:
    case DRH_RIGHT:
        return Qt::SizeHorCursor;
    case DRH_TOP:
    case DRH_BOTTOM:
        return Qt::SizeVerCursor;
    default: // the ends of a line
        return m_hand;
    }
}

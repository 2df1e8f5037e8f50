/*
 * Undo and redo pass the stored values through the history, which signals only a real change.
 */
#include "measurestep.h"

#include "edithistory.h"

#include <utility>

CMeasureStep::CMeasureStep(
    CEditHistory &history, const QString &name, const Measurement &before, const Measurement &after)
    : QUndoCommand(name)
    , m_history(history)
    , m_before(before)
    , m_after(after)
{ }

void CMeasureStep::undo()
{
    m_history.SetMeasurement(m_before);
}

void CMeasureStep::redo()
{
    // QUndoStack calls redo on push; only that call is skipped.
    if (!std::exchange(m_done, false))
        m_history.SetMeasurement(m_after);
}

/*
 * Swaps whole annotation lists on the canvas and moves the history's baseline along with them.
 */
#include "objectsstep.h"

#include "edithistory.h"
#include "edittarget.h"

#include <utility>

namespace {

// Any fixed value but -1, which Qt reserves for steps that never merge.
constexpr int kNudgeId = 1;

} // namespace

CObjectsStep::CObjectsStep(CEditHistory &history, CEditTarget &target, const QString &name, const CDrMgr &before,
    const CDrMgr &after, std::optional<int> nudged)
    : QUndoCommand(name)
    , m_history(history)
    , m_target(target)
    , m_nudged(nudged)
{
    m_before.CopyList(before);
    m_after.CopyList(after);
}

void CObjectsStep::undo()
{
    m_target.RestoreObjects(m_before);
    // Without this, the next recorded edit would start from annotations no longer on the canvas.
    m_history.SetBaseline(m_before);
}

void CObjectsStep::redo()
{
    if (std::exchange(m_done, false))
        return;
    m_target.RestoreObjects(m_after);
    m_history.SetBaseline(m_after);
}

int CObjectsStep::id() const
{
    return m_nudged ? kNudgeId : -1;
}

bool CObjectsStep::mergeWith(const QUndoCommand *other)
{
    // Qt calls this only when both ids match and are not -1.
    const auto *next = dynamic_cast<const CObjectsStep *>(other);
    if (!next || next->m_nudged != m_nudged)
        return false;
    // m_before stays, so moves from A to B and B to C undo straight to A.
    m_after.CopyList(next->m_after);
    return true;
}

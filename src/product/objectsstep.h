#pragma once

#include "annotations/drmgr.h"

#include <QUndoCommand>

#include <optional>

class CEditHistory;
class CEditTarget;

// One change of a photograph's annotations: the whole list before it and after it. Lists are a few
// objects, so copies are cheaper and surer than replaying what the mouse did.
class CObjectsStep final : public QUndoCommand
{
public:
    // The step has been done already: the first redo does nothing. A step made by an arrow key
    // names the object it moved, and takes in the next arrow-key step of that same object.
    CObjectsStep(CEditHistory &history, CEditTarget &target, const QString &name, const CDrMgr &before,
        const CDrMgr &after, std::optional<int> nudged);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    CEditHistory &m_history;
    CEditTarget &m_target;
    CDrMgr m_before;
    CDrMgr m_after;
    std::optional<int> m_nudged;
    bool m_done = true;
};

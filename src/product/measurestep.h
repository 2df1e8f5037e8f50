#pragma once

#include "scale/measurement.h"

#include <QUndoCommand>

class CEditHistory;

// A confirmed measurement of a photograph: its measurement before and after.
class CMeasureStep final : public QUndoCommand
{
public:
    // Made right after the photograph took the measurement, which the first redo leaves as it is.
    CMeasureStep(CEditHistory &history, const QString &name, const Measurement &before, const Measurement &after);

    void undo() override;
    void redo() override;

private:
    CEditHistory &m_history;
    Measurement m_before;
    Measurement m_after;
    bool m_done = true;
};

#pragma once

#include "annotations/drmgr.h"
#include "scale/measurement.h"

#include <QRect>
#include <QUndoCommand>

#include <memory>
#include <optional>

class CEditHistory;
class CEditTarget;
class CKeptPicture;

// A crop or a brightness and contrast change of a photograph, with what it did to the annotations
// and the measurement.
// The picture before it is kept (CKeptPicture). Both directions start from that picture, so a step
// is exact even after the photograph was saved and shown again.
class CPictureStep final : public QUndoCommand
{
public:
    struct Tone
    {
        int contrast = 0;
        int brightness = 0;
    };

    // The step has been done already: the first redo does nothing. picture is the source picture
    // before the step.
    CPictureStep(CEditHistory &history, CEditTarget &target, const QString &name,
        std::shared_ptr<const CKeptPicture> picture, Tone before, Tone after, std::optional<QRect> crop);

    void SetObjects(const CDrMgr &before, const CDrMgr &after);
    void SetMeasurements(const Measurement &before, const Measurement &after);
    // A further brightness or contrast change right after this one joins it.
    bool IsTone() const { return !m_crop; }
    void SetAfter(Tone after, const CDrMgr &objects);

    void undo() override;
    void redo() override;

private:
    void Restore(bool after);

    CEditHistory &m_history;
    CEditTarget &m_target;
    std::shared_ptr<const CKeptPicture> m_picture;
    Tone m_before;
    Tone m_after;
    std::optional<QRect> m_crop;
    CDrMgr m_beforeObjects;
    CDrMgr m_afterObjects;
    Measurement m_beforeMeasurement;
    Measurement m_afterMeasurement;
    bool m_done = true;
};

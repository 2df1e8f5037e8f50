/*
 * Undoes and redoes a crop or tone change by handing the target the kept picture from before the
 * step, together with the tone, annotations and measurement of the side wanted. SetObjects and
 * SetMeasurements must be called before the first undo, or Restore hands out empty ones.
 */
#include "picturestep.h"

#include "edithistory.h"
#include "edittarget.h"
#include "keptpicture.h"

#include <utility>

CPictureStep::CPictureStep(CEditHistory &history, CEditTarget &target, const QString &name,
    std::shared_ptr<const CKeptPicture> picture, Tone before, Tone after, std::optional<QRect> crop)
    : QUndoCommand(name)
    , m_history(history)
    , m_target(target)
    , m_picture(std::move(picture))
    , m_before(before)
    , m_after(after)
    , m_crop(crop)
{ }

void CPictureStep::SetObjects(const CDrMgr &before, const CDrMgr &after)
{
    m_beforeObjects.CopyList(before);
    m_afterObjects.CopyList(after);
}

void CPictureStep::SetMeasurements(const Measurement &before, const Measurement &after)
{
    m_beforeMeasurement = before;
    m_afterMeasurement = after;
}

void CPictureStep::SetAfter(Tone after, const CDrMgr &objects)
{
    m_after = after;
    m_afterObjects.CopyList(objects);
}

void CPictureStep::undo()
{
    Restore(false);
}

void CPictureStep::redo()
{
    // QUndoStack calls redo when a step is pushed; the exchange swallows that one call and lets
    // later ones through.
    if (std::exchange(m_done, false))
        return;
    Restore(true);
}

void CPictureStep::Restore(bool after)
{
    const Tone tone = after ? m_after : m_before;
    CEditTarget::StepPicture picture {m_picture, std::nullopt, {}, tone.contrast, tone.brightness};
    // A crop done again shows the whole picture on show cut at once; one taken back shows the cut
    // part in its place.
    if (m_crop) {
        // For a crop whose top left is (100, 50), redo passes the cut and shows it at (-100, -50);
        // undo passes no cut and (100, 50).
        picture.cut = after ? m_crop : std::nullopt;
        picture.shownAt = after ? -m_crop->topLeft() : m_crop->topLeft();
    }
    m_target.RestorePicture(picture);
    const CDrMgr &objects = after ? m_afterObjects : m_beforeObjects;
    m_target.RestoreObjects(objects);
    m_history.SetBaseline(objects);
    m_history.SetMeasurement(after ? m_afterMeasurement : m_beforeMeasurement);
}

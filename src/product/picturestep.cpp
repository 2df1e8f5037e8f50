#include "picturestep.h"

#include "edithistory.h"
#include "edittarget.h"

#include <QFile>

#include <utility>

CPictureStep::CPictureStep(CEditHistory &history, CEditTarget &target, const QString &name, const QString &beforeFile,
    QImage::Format format, Tone before, Tone after, std::optional<QRect> crop)
    : QUndoCommand(name)
    , m_history(history)
    , m_target(target)
    , m_file(beforeFile)
    , m_format(format)
    , m_before(before)
    , m_after(after)
    , m_crop(crop)
{ }

CPictureStep::~CPictureStep()
{
    QFile::remove(m_file);
}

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
    if (std::exchange(m_done, false))
        return;
    Restore(true);
}

void CPictureStep::Restore(bool after)
{
    QImage source(m_file);
    // The file keeps the pixels, not always the layout: the canvas gets back the format it had.
    if (!source.isNull() && source.format() != m_format)
        source.convertTo(m_format);
    if (after && m_crop && !source.isNull())
        source = source.copy(*m_crop);
    const Tone tone = after ? m_after : m_before;
    if (!source.isNull())
        m_target.RestorePicture(source, tone.contrast, tone.brightness);
    const CDrMgr &objects = after ? m_afterObjects : m_beforeObjects;
    m_target.RestoreObjects(objects);
    m_history.SetBaseline(objects);
    m_history.SetMeasurement(after ? m_afterMeasurement : m_beforeMeasurement);
}

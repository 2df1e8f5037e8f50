#pragma once

#include "annotations/drmgr.h"
#include "scale/measurement.h"

#include <QImage>
#include <QRect>
#include <QUndoCommand>

#include <optional>

class CEditHistory;
class CEditTarget;

// A crop or a brightness and contrast change of a photograph, with what it did to the annotations
// and the measurement.
// The picture before it waits in a file, never in memory: a history of many steps of a large
// photograph must not hold a decoded copy for each. Both directions start from that file, so a
// step is exact even after the photograph was saved and shown again.
class CPictureStep final : public QUndoCommand
{
public:
    struct Tone
    {
        int contrast = 0;
        int brightness = 0;
    };

    // The step has been done already: the first redo does nothing. beforeFile holds the source
    // picture before the step, in format; the step deletes it when it goes.
    CPictureStep(CEditHistory &history, CEditTarget &target, const QString &name, const QString &beforeFile,
        QImage::Format format, Tone before, Tone after, std::optional<QRect> crop);
    ~CPictureStep() override;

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
    QString m_file;
    QImage::Format m_format;
    Tone m_before;
    Tone m_after;
    std::optional<QRect> m_crop;
    CDrMgr m_beforeObjects;
    CDrMgr m_afterObjects;
    Measurement m_beforeMeasurement;
    Measurement m_afterMeasurement;
    bool m_done = true;
};

#pragma once

#include "annotations/drmgr.h"
#include "picturestep.h"
#include "scale/measurement.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <optional>

class CEditTarget;
class CImgFile;
class QUndoStack;

// The undo history of one photograph, kept while the product is open and ended with the
// photograph. Edits are recorded after they are done: the history keeps the annotations as the last
// step left them (the baseline), and a recorded step runs from there to what the canvas holds now,
// so a change nobody recorded on its own still comes back with the step after it. The picture and
// the annotations are the canvas's while the photograph is on show; the measurement is the
// photograph's own, and every step that changes it (a measurement, a crop) puts it back exactly.
class CEditHistory final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CEditHistory)

public:
    using Tone = CPictureStep::Tone;

    // The history of photo, which must outlive it. Before-pictures of crops and brightness changes
    // are kept as files in folder (CKeptPicture).
    CEditHistory(CImgFile &photo, const QString &folder, QObject *parent = nullptr);
    ~CEditHistory() override;

    QUndoStack &Stack() const { return *m_stack; }
    // The annotations as they are with nothing left to record: when the photograph comes onto the
    // canvas, and after every step.
    void SetBaseline(const CDrMgr &objects);

    // An edit of the annotations, from the baseline to objects; nothing when nothing changed. An
    // arrow-key move gives the index of the object it moved: moves of one object in a row are
    // one step.
    void RecordObjects(
        CEditTarget &target, const QString &name, const CDrMgr &objects, std::optional<int> nudged = std::nullopt);
    // A measurement the seller confirmed for the photograph, which takes it now.
    void RecordMeasurement(const QString &name, const Measurement &measurement);
    // The picture before a crop, kept beside the working copy so that the crop can be taken back;
    // nothing when it cannot be kept (a full or missing work folder): the crop must not be made then.
    std::shared_ptr<CKeptPicture> KeepBeforeCrop(const QImage &source) const;
    // A crop of the picture kept before it (kept, with its tone) to area, which lies inside it; the
    // photograph's measuring line is cut with the picture.
    void RecordCrop(CEditTarget &target, const QString &name, std::shared_ptr<CKeptPicture> kept, Tone tone,
        const QRect &area, const CDrMgr &objects);
    // A brightness or contrast change of source; changes in a row are one step.
    bool RecordTone(
        CEditTarget &target, const QString &name, const QImage &source, Tone before, Tone after, const CDrMgr &objects);

    // Gives the photograph this measurement; steps taken back and forward put theirs back through it.
    void SetMeasurement(const Measurement &measurement);
    const Measurement &GetMeasurement() const;

signals:
    // The photograph's measurement changed: a view at true size lays out again.
    void measurementChanged();

private:
    CImgFile &m_photo;
    QString m_folder;
    QUndoStack *m_stack;
    CDrMgr m_baseline;
};

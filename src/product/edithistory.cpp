#include "edithistory.h"

#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drtextbox.h"
#include "imgfile.h"
#include "keptpicture.h"
#include "measurestep.h"
#include "objectsstep.h"
#include "picturestep.h"

#include <QStringList>
#include <QUndoStack>

namespace {

// Everything that makes one annotation look as it does. Text boxes have no XML of their own, as
// they are never stored, so their fields are written out here.
QString fingerprint(const CDrObject &object)
{
    if (object.GetType() != DRT_TEXTBOX)
        return QString::number(object.GetType()) + object.WriteXml();
    const auto &box = static_cast<const CDrTextBox &>(object);
    const CTextBoxPropInfo &p = box.prop;
    const auto exact = [](double value) { return QString::number(value, 'g', 17); };
    return QStringList(
        {exact(box.x), exact(box.y), exact(box.cx), exact(box.cy), box.m_strText, p.m_strFont,
            QString::number(p.m_nSize), QString::number(p.m_nAlign), QString::number(p.m_clrText),
            QString::number(p.m_clrLine), QString::number(p.m_nLineThickness), QString::number(p.m_clrFill)})
        .join(QLatin1Char('|'));
}

bool sameObjects(const CDrMgr &a, const CDrMgr &b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        if (a.GetAt(i)->GetType() != b.GetAt(i)->GetType() || fingerprint(*a.GetAt(i)) != fingerprint(*b.GetAt(i)))
            return false;
    }
    return true;
}

} // namespace

CEditHistory::CEditHistory(CImgFile &photo, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_photo(photo)
    , m_folder(folder)
    , m_stack(new QUndoStack(this))
{ }

// The steps go while the history they refer to is still whole, and unheard: a stack's clear on
// destruction would tell its observers of a photograph half torn down.
CEditHistory::~CEditHistory()
{
    m_stack->blockSignals(true);
    delete m_stack;
}

void CEditHistory::SetBaseline(const CDrMgr &objects)
{
    if (&objects != &m_baseline)
        m_baseline.CopyList(objects);
}

void CEditHistory::RecordObjects(
    CEditTarget &target, const QString &name, const CDrMgr &objects, std::optional<int> nudged)
{
    if (sameObjects(m_baseline, objects))
        return;
    auto *step = new CObjectsStep(*this, target, name, m_baseline, objects, nudged);
    SetBaseline(objects);
    m_stack->push(step);
}

void CEditHistory::RecordMeasurement(const QString &name, const Measurement &measurement)
{
    const Measurement before = m_photo.measurement;
    SetMeasurement(measurement);
    m_stack->push(new CMeasureStep(*this, name, before, measurement));
}

std::shared_ptr<CKeptPicture> CEditHistory::KeepBeforeCrop(const QImage &source) const
{
    return CKeptPicture::Keep(source, m_folder);
}

void CEditHistory::RecordCrop(CEditTarget &target, const QString &name, std::shared_ptr<CKeptPicture> kept,
    Tone tone, const QRect &area, const CDrMgr &objects)
{
    auto *step = new CPictureStep(*this, target, name, std::move(kept), tone, tone, area);
    step->SetObjects(m_baseline, objects);
    const Measurement before = m_photo.measurement;
    SetMeasurement(before.Cropped(area));
    step->SetMeasurements(before, m_photo.measurement);
    SetBaseline(objects);
    m_stack->push(step);
}

bool CEditHistory::RecordTone(
    CEditTarget &target, const QString &name, const QImage &source, Tone before, Tone after, const CDrMgr &objects)
{
    // Every release of a slider is a change: changes in a row are one step, so the tone step on
    // top, with nothing undone after it, takes them in without writing the picture again. The
    // stack hands its steps out read-only, but this one is the history's own to amend.
    const int top = m_stack->index();
    if (top > 0 && top == m_stack->count()) {
        auto *last = dynamic_cast<CPictureStep *>(const_cast<QUndoCommand *>(m_stack->command(top - 1)));
        if (last && last->IsTone()) {
            last->SetAfter(after, objects);
            SetBaseline(objects);
            return true;
        }
    }
    std::shared_ptr<CKeptPicture> kept = CKeptPicture::Keep(source, m_folder);
    if (!kept)
        return false;
    auto *step = new CPictureStep(*this, target, name, std::move(kept), before, after, std::nullopt);
    step->SetObjects(m_baseline, objects);
    step->SetMeasurements(m_photo.measurement, m_photo.measurement);
    SetBaseline(objects);
    m_stack->push(step);
    return true;
}

void CEditHistory::SetMeasurement(const Measurement &measurement)
{
    if (measurement == m_photo.measurement)
        return;
    m_photo.measurement = measurement;
    emit measurementChanged();
}

const Measurement &CEditHistory::GetMeasurement() const
{
    return m_photo.measurement;
}

#include "measurestep.h"

#include "imgfile.h"

#include <utility>

namespace {

const QString kMeasureStep = QStringLiteral("실측 측정");

} // namespace

CMeasureStep::CMeasureStep(CImgFile &photo, const Values &before)
    : QUndoCommand(kMeasureStep)
    , m_photo(photo)
    , m_before(before)
    , m_after(Read(photo))
{ }

void CMeasureStep::undo()
{
    Write(m_before);
}

void CMeasureStep::redo()
{
    if (!std::exchange(m_done, false))
        Write(m_after);
}

CMeasureStep::Values CMeasureStep::Read(const CImgFile &photo)
{
    return {
        photo.x1, photo.y1, photo.x2, photo.y2, photo.lengthValue, photo.lengthUnit, photo.lengthMm, photo.pixelsPerMm};
}

void CMeasureStep::Write(const Values &values)
{
    m_photo.x1 = values.x1;
    m_photo.y1 = values.y1;
    m_photo.x2 = values.x2;
    m_photo.y2 = values.y2;
    m_photo.lengthValue = values.lengthValue;
    m_photo.lengthUnit = values.lengthUnit;
    m_photo.lengthMm = values.lengthMm;
    m_photo.pixelsPerMm = values.pixelsPerMm;
}

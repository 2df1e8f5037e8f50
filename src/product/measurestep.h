#pragma once

#include <QUndoCommand>

class CImgFile;

// A confirmed measurement of a photograph: its measuring line and real length before and after.
class CMeasureStep final : public QUndoCommand
{
public:
    struct Values
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double lengthValue = 0;
        int lengthUnit = 0;
        double lengthMm = 0;
        double pixelsPerMm = 0;
    };
    static Values Read(const CImgFile &photo);

    // Made right after photo took the measurement, which the first redo leaves as it is; before is
    // what photo held until then.
    CMeasureStep(CImgFile &photo, const Values &before);

    void undo() override;
    void redo() override;

private:
    void Write(const Values &values);

    CImgFile &m_photo;
    Values m_before;
    Values m_after;
    bool m_done = true;
};

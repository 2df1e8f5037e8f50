#pragma once

#include "drobject.h"
#include "linepropinfo.h"

// A straight coloured line between two points of the photograph.
class CDrLine final : public CDrObject
{
public:
    CDrLine() = default;

    int GetType() const override { return DRT_LINE; }
    DrRect GetScreenRect(const DrTransform &transform) const override;
    DrRectF GetImageRect(const DrTransform &transform) const override;
    void Draw(QPainter &painter, const DrTransform &transform) const override;
    void DrawTracker(QPainter &painter, const DrTransform &transform) const override;
    bool HitTest(const DrTransform &transform, QPoint canvas, QPointF image) const override;
    int HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF image) const override;
    void Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current) override;
    QString WriteXml() const override;
    bool ReadXml(const std::shared_ptr<NvXml::CXmlNode> &element) override;
    void SetPropInfo(const CBasePropInfo &prop) override;
    const CBasePropInfo &GetPropInfo() const override { return prop; }
    std::unique_ptr<CDrObject> CreateEmpty() const override;
    void CopyFrom(const CDrObject &other) override;

    // Distance in image pixels from p to the segment: to the foot of the perpendicular when that
    // lies on the segment, else to the nearer end.
    double DistanceTo(QPointF p) const;

    double x1 = 0, y1 = 0; // start, image coordinates
    double x2 = 0, y2 = 0; // end
    CLinePropInfo prop;
};

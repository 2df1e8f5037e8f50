#pragma once

#include "drrectbase.h"

// The crop rectangle of the canvas's crop tool. It belongs to the canvas alone and is never part
// of a photograph's annotations.
class CDrCut final : public CDrRectBase
{
public:
    CDrCut() = default;

    int GetType() const override { return DRT_CUT; }
    DrRect GetScreenRect(const DrTransform &transform) const override;
    DrRectF GetImageRect(const DrTransform &transform) const override;
    void Draw(QPainter &painter, const DrTransform &transform) const override;
    void Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current) override;
    QString WriteXml() const override { return {}; }
    bool ReadXml(const std::shared_ptr<NvXml::CXmlNode> &) override { return false; }
    void SetPropInfo(const CBasePropInfo &) override { }
    const CBasePropInfo &GetPropInfo() const override { return prop; }
    std::unique_ptr<CDrObject> CreateEmpty() const override;
    void CopyFrom(const CDrObject &) override { }

    // Image coordinates: left/top is the corner the user set first, right/bottom the second.
    double left = 0, top = 0, right = 0, bottom = 0;
    bool active = false; // the rectangle exists and is drawn
    CBasePropInfo prop;
};

#pragma once

#include "drrectbase.h"
#include "textboxpropinfo.h"

// A rectangle anchored at a point of the photograph holding word-wrapped text. Its size is kept in
// canvas pixels. It lives only while the product is open: it is neither stored nor printed.
class CDrTextBox final : public CDrRectBase
{
public:
    CDrTextBox() = default;

    int GetType() const override { return DRT_TEXTBOX; }
    DrRect GetScreenRect(const DrTransform &transform) const override;
    DrRectF GetImageRect(const DrTransform &transform) const override;
    void Draw(QPainter &painter, const DrTransform &transform) const override;
    void Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current) override;
    QString WriteXml() const override { return {}; }
    bool ReadXml(const std::shared_ptr<NvXml::CXmlNode> &) override { return false; }
    void SetPropInfo(const CBasePropInfo &info) override { prop.CopyFrom(info); }
    const CBasePropInfo &GetPropInfo() const override { return prop; }
    std::unique_ptr<CDrObject> CreateEmpty() const override;
    void CopyFrom(const CDrObject &other) override;

    QString m_strText; // line breaks as "\r\n"
    double x = 0, y = 0; // top-left corner, image coordinates
    double cx = 0, cy = 0; // width and height, canvas pixels
    CTextBoxPropInfo prop;

private:
    void DrawText(QPainter &painter, QPointF corner) const;
};

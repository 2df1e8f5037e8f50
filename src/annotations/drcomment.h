#pragma once

#include "commentpropinfo.h"
#include "drobject.h"

#include <QFont>
#include <QImage>

// A comment icon pinned to a point of the photograph, with a dark translucent bubble of white text
// beside it.
class CDrComment final : public CDrObject
{
public:
    CDrComment() = default;

    // The icon and font all comments share; prepared once when the editor starts.
    static void InitResources(const QString &iconPath);
    static const QImage &Icon();
    static const QFont &Font();

    int GetType() const override { return DRT_COMMENT; }
    DrRect GetScreenRect(const DrTransform &transform) const override; // the icon
    DrRectF GetImageRect(const DrTransform &transform) const override;
    void Draw(QPainter &painter, const DrTransform &transform) const override;
    void DrawTracker(QPainter &painter, const DrTransform &transform) const override;
    bool HitTest(const DrTransform &transform, QPoint canvas, QPointF image) const override;
    int HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF image) const override;
    void Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current) override;
    QString WriteXml() const override;
    bool ReadXml(const std::shared_ptr<NvXml::CXmlNode> &element) override;
    void SetPropInfo(const CBasePropInfo &info) override { prop.CopyFrom(info); }
    const CBasePropInfo &GetPropInfo() const override { return prop; }
    std::unique_ptr<CDrObject> CreateEmpty() const override;
    void CopyFrom(const CDrObject &other) override;

    // The bubble beside the icon, sized to the text measured in the comment font.
    DrRect GetBubbleRect(const DrTransform &transform) const;

    double x = 0, y = 0; // anchor: the centre of the icon, image coordinates
    CCommentPropInfo prop;
};

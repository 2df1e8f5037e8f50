#pragma once

#include "basepropinfo.h"
#include "drrect.h"
#include "drtransform.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;

namespace NvXml {
class CXmlNode;
}

// One annotation over a photograph. Positions are held in image coordinates; line widths, fonts,
// the comment icon and bubble and a text box's size stay in canvas pixels, so zooming moves them
// with the picture without resizing them.
class CDrObject
{
public:
    CDrObject(const CDrObject &) = delete;
    CDrObject &operator=(const CDrObject &) = delete;
    virtual ~CDrObject() = default;

    virtual int GetType() const = 0;
    virtual DrRect GetScreenRect(const DrTransform &transform) const = 0;
    virtual DrRectF GetImageRect(const DrTransform &transform) const = 0;
    virtual void Draw(QPainter &painter, const DrTransform &transform) const = 0;
    // The selection handles of the selected object.
    virtual void DrawTracker(QPainter &painter, const DrTransform &transform) const = 0;
    virtual bool HitTest(const DrTransform &transform, QPoint canvas, QPointF image) const = 0;
    // A DrHandle code; DRH_NONE when the point grabs nothing.
    virtual int HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF image) const = 0;
    // One mouse move while the handle taken at the press is held; all points in canvas pixels.
    virtual void Drag(const DrTransform &transform, int handle, QPoint press, QPoint previous, QPoint current) = 0;
    // The object's fragment of the product XML; empty for kinds that are not stored.
    virtual QString WriteXml() const = 0;
    virtual bool ReadXml(const std::shared_ptr<NvXml::CXmlNode> &element) = 0;
    // Only called with a record of the object's own kind.
    virtual void SetPropInfo(const CBasePropInfo &prop) = 0;
    virtual const CBasePropInfo &GetPropInfo() const = 0;
    virtual std::unique_ptr<CDrObject> CreateEmpty() const = 0;
    // Takes the geometry and style of an object of the same kind; another kind changes nothing.
    virtual void CopyFrom(const CDrObject &other) = 0;

protected:
    CDrObject() = default;
};

#pragma once

// Annotations built directly into a list, for tests that write, read or draw them. Header-only:
// only tests that link the annotation objects include it.
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drmgr.h"

#include <QLineF>

#include <memory>

inline void addComment(CDrMgr &list, double x, double y, const QString &text)
{
    auto comment = std::make_unique<CDrComment>();
    comment->x = x;
    comment->y = y;
    comment->prop.m_strText = text;
    list.AddTail(std::move(comment));
}

inline void addLine(CDrMgr &list, QLineF points, DrColor color = 0x0000FF, int thickness = 3)
{
    auto line = std::make_unique<CDrLine>();
    line->x1 = points.x1();
    line->y1 = points.y1();
    line->x2 = points.x2();
    line->y2 = points.y2();
    line->prop.m_color = color;
    line->prop.m_nThickness = thickness;
    list.AddTail(std::move(line));
}

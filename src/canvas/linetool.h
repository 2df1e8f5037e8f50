#pragma once

#include "annotations/linepropinfo.h"
#include "selecttool.h"

// A line armed by the line button: the next press starts a line there whose end follows the
// mouse until the release, and the canvas then goes back to selecting. Until that press the
// canvas is still in select mode and everything else works as it does when selecting.
class CLineTool final : public CSelectTool
{
public:
    using CSelectTool::CSelectTool;

    void Arm(const CLinePropInfo &props) { m_props.CopyFrom(props); }
    bool Press(QPoint canvas, QPointF image) override;
    void Release() override;

private:
    CLinePropInfo m_props;
};

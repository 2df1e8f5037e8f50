#pragma once

#include "basepropinfo.h"

class CLinePropInfo final : public CBasePropInfo
{
public:
    int GetType() const override { return DRT_LINE; }
    void Init() override;
    void CopyFrom(const CBasePropInfo &other) override;

    DrColor m_color = 0; // black
    int m_nThickness = 1; // pen width in canvas pixels
};

#pragma once

#include "basepropinfo.h"

#include <QString>

class CTextBoxPropInfo final : public CBasePropInfo
{
public:
    enum Align
    {
        AlignLeft = 1,
        AlignCenter = 2,
        AlignRight = 3
    }; // any other value: left

    int GetType() const override { return DRT_TEXTBOX; }
    void Init() override;
    void CopyFrom(const CBasePropInfo &other) override;

    QString m_strFont = QStringLiteral("굴림"); // face name
    int m_nSize = 12; // points
    int m_nAlign = AlignLeft;
    DrColor m_clrText = 0; // black
    DrColor m_clrLine = 0; // border; kNoColor: no border
    int m_nLineThickness = 1; // border pen width in canvas pixels
    DrColor m_clrFill = kNoColor; // kNoColor: transparent
};

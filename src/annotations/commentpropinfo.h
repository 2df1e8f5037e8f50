/*
 * Carries a comment's text as a property record that is reset and copied through the base
 * interface.
 */
#pragma once

#include "basepropinfo.h"

#include <QString>

class CCommentPropInfo final : public CBasePropInfo
{
public:
    int GetType() const override { return DRT_COMMENT; }
    void Init() override;
    void CopyFrom(const CBasePropInfo &other) override;

    QString m_strText;
};

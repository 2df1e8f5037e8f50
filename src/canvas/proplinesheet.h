#pragma once

#include "annotations/linepropinfo.h"
#include "propsheetdlg.h"

class CImgButtonGroup;

// The line page: eight colours and five widths, and Add, which arms the line tool.
class CPropLineSheet final : public CPropSheetDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPropLineSheet)

public:
    static constexpr int kColourIds[] = {1072, 1073, 1074, 1075, 1076, 1077, 1054, 1056};
    static constexpr int kWidthIds[] = {1055, 1061, 1063, 1065, 1067};

    CPropLineSheet(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent = nullptr);

    int GetType() const override { return DRT_LINE; }
    void SetProp(const CBasePropInfo &record) override { m_prop.CopyFrom(record); }
    const CBasePropInfo &GetProp() const override { return m_prop; }
    // Shown: the first colour button of the record's colour (white when none is), the width's
    // button (none outside 1 ... 5). Stored: the checked colour (white when none), the checked
    // width (1 when none).
    void Exchange(bool store) override;

    CImgButtonGroup *GetColours() const { return m_colours; }
    CImgButtonGroup *GetWidths() const { return m_widths; }

protected:
    void OnAdd() override;

private:
    CLinePropInfo m_prop;
    CImgButtonGroup *m_colours;
    CImgButtonGroup *m_widths;
};

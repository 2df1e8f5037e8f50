#pragma once

#include "annotations/textboxpropinfo.h"
#include "propsheetdlg.h"

class CImgButtonGroup;
class QComboBox;

// The text box page: font face and size, text colour, border colour and alignment, and Add,
// which puts a new text box in the middle of the view.
class CPropTextBoxSheet final : public CPropSheetDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPropTextBoxSheet)

public:
    static constexpr int kFontListId = 1047;
    static constexpr int kSizeListId = 1048;
    static constexpr int kTextColourIds[] = {1072, 1073, 1074, 1075, 1076, 1077, 1054, 1056};
    static constexpr int kBorderColourIds[] = {1057, 1058, 1059, 1060, 1061, 1062, 1066, 1068};
    static constexpr int kAlignIds[] = {1069, 1070, 1071};

    CPropTextBoxSheet(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent = nullptr);

    int GetType() const override { return DRT_TEXTBOX; }
    void SetProp(const CBasePropInfo &record) override { m_prop.CopyFrom(record); }
    const CBasePropInfo &GetProp() const override { return m_prop; }
    // Shown: the first face beginning with the record's font (case ignored), the record's size
    // (8 when not offered), the colours' buttons (white when not in the table), the alignment.
    // Stored: each value only when its list or group has a choice; the border width and the fill
    // are never changed here.
    void Exchange(bool store) override;

    QComboBox *GetFontList() const { return m_fonts; }
    QComboBox *GetSizeList() const { return m_sizes; }
    CImgButtonGroup *GetTextColours() const { return m_textColours; }
    CImgButtonGroup *GetBorderColours() const { return m_borderColours; }
    CImgButtonGroup *GetAlignments() const { return m_alignments; }

protected:
    void OnAdd() override;

private:
    QComboBox *MakeList(int id, int y);
    CImgButtonGroup *MakeColours(const int (&ids)[8], int y);
    void ShowRecord();
    void StoreRecord();

    CTextBoxPropInfo m_prop;
    QComboBox *m_fonts;
    QComboBox *m_sizes;
    CImgButtonGroup *m_textColours;
    CImgButtonGroup *m_borderColours;
    CImgButtonGroup *m_alignments;
};

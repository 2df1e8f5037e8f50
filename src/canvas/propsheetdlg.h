#pragma once

#include "annotations/basepropinfo.h"

#include <QWidget>

class CAnnotationTarget;
class CObImgButton;
class QLabel;
struct AnnotationStyles;

// A page of the property panel: the controls of one annotation kind's style on white. The sheet
// keeps its own record; every change restyles the selected object of that kind and becomes the
// style of the next one.
class CPropSheetDlg : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPropSheetDlg)

public:
    static constexpr int kAddId = 1078;

    // The kind of record the sheet edits: DRT_LINE, DRT_TEXTBOX, or DRT_BASE for none.
    virtual int GetType() const { return DRT_BASE; }
    // Copies record into the sheet's own record (a record of another kind changes nothing).
    virtual void SetProp(const CBasePropInfo &record) = 0;
    virtual const CBasePropInfo &GetProp() const = 0;
    // Store false shows the sheet's record in the controls; true stores the controls in it.
    virtual void Exchange(bool store) = 0;

    CObImgButton *GetAddButton() const { return m_add; }

protected:
    CPropSheetDlg(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent);

    // The Add button's command.
    virtual void OnAdd() = 0;
    // Stores the controls, restyles the selected object when it is of the sheet's kind, and makes
    // the record the style of the next object of that kind.
    void StoreAndApply();
    // A label of the sheet at its row.
    QLabel *AddLabel(const QString &text, int y);

    CAnnotationTarget &Target() const { return m_target; }
    AnnotationStyles &Styles() const { return m_styles; }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyProps(const CBasePropInfo &record);

    CAnnotationTarget &m_target;
    AnnotationStyles &m_styles;
    CObImgButton *m_add;
};

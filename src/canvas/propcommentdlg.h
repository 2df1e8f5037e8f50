#pragma once

#include "annotations/commentpropinfo.h"
#include "skin/lmpopupdialog.h"

class CAnnotationTarget;
class CDrComment;
class CObImgButton;
class QPlainTextEdit;

// The small popup that edits a comment's text under its bubble. Apply stores the text in the
// comment, Delete removes the comment; both, like Escape and the close button, ask the main window
// to close the editor.
class CPropCommentDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPropCommentDlg)

public:
    static constexpr int kTextId = 1026;
    static constexpr int kApplyId = 1092;
    static constexpr int kDeleteId = 1093;
    static constexpr QSize kSize {256, 248};
    // The editor opens this far below the comment's bubble.
    static constexpr int kGapBelowBubble = 10;

    // target must outlive the editor.
    explicit CPropCommentDlg(CAnnotationTarget &target, QWidget *parent = nullptr);

    // Top-left corner of an editor of the given size opened under bubble (screen coordinates),
    // moved left and up as far as needed to lie inside mainWindow, and never past its left or top.
    static QPoint PositionUnder(const QRect &bubble, QSize editor, const QRect &mainWindow);

    // Shows the comment's text, or an empty record without a comment; Apply and Delete work only
    // with a comment.
    void Load(CDrComment *comment);
    CDrComment *GetComment() const { return m_comment; }
    QString GetText() const { return m_prop.m_strText; }

    QPlainTextEdit *GetEdit() const { return m_edit; }
    CObImgButton *GetApplyButton() const { return m_apply; }
    CObImgButton *GetDeleteButton() const { return m_delete; }

    // Escape and the close button: close without storing.
    void reject() override;

private:
    // The attached comment while it is still the canvas's selected object.
    CDrComment *LiveComment() const;
    void OnApply();
    void OnDelete();

    CAnnotationTarget &m_target;
    CCommentPropInfo m_prop;
    CDrComment *m_comment = nullptr;
    QPlainTextEdit *m_edit;
    CObImgButton *m_apply;
    CObImgButton *m_delete;
};

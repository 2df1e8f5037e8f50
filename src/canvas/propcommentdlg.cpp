/*
 * Edits a comment's text through a private copy of its properties, which goes back to the comment
 * only in OnApply. Load fills that copy and remembers the comment; both button handlers then ask
 * LiveComment whether it is still selected before touching it. Every way out posts a notification,
 * so closing is left to the main window.
 */
#include "propcommentdlg.h"

#include "annotations/drcomment.h"
#include "annotationtarget.h"
#include "skin/obimgbutton.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace {

const QRect kEditRect(14, 34, 228, 160);
constexpr int kButtonsTop = 208;
constexpr int kButtonGap = 10;

const QString kWindowsBreak = QStringLiteral("\r\n");
const QString kBreak = QStringLiteral("\n");

// Comments keep every line break as "\r\n", however the text was typed or pasted.
QString withWindowsBreaks(QString text)
{
    // Pairs shrink to single breaks first; otherwise the next replacement would turn "\r\n" into
    // "\r\r\n".
    text.replace(kWindowsBreak, kBreak);
    text.replace(kBreak, kWindowsBreak);
    return text;
}

} // namespace

CPropCommentDlg::CPropCommentDlg(CAnnotationTarget &target, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_target(target)
    , m_edit(new QPlainTextEdit(this))
    , m_apply(new CObImgButton(this, kApplyId))
    , m_delete(new CObImgButton(this, kDeleteId))
{
    SetOverlay(Pictures::kCommentOverlay);
    setFixedSize(kSize);
    m_edit->setObjectName(QString::number(kTextId));
    m_edit->setGeometry(kEditRect);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setTabChangesFocus(true);
    m_apply->SetImage(Pictures::kApply, 0, 0);
    m_delete->SetImage(Pictures::kDelete, 0, 0);
    const int left = (kSize.width() - m_apply->width() - kButtonGap - m_delete->width()) / 2;
    m_apply->move(left, kButtonsTop);
    m_delete->move(left + m_apply->width() + kButtonGap, kButtonsTop);
    connect(m_apply, &CObImgButton::clicked, this, &CPropCommentDlg::OnApply);
    connect(m_delete, &CObImgButton::clicked, this, &CPropCommentDlg::OnDelete);
    Load(nullptr);
}

QPoint CPropCommentDlg::PositionUnder(const QRect &bubble, QSize editor, const QRect &mainWindow)
{
    // Pulled left and up until the right and bottom edges are inside; a bubble scrolled past the
    // window's left or top edge still opens the editor inside it.
    const int x = std::min(bubble.left(), mainWindow.right() + 1 - editor.width());
    // QRect's bottom() is the last row inside, hence + 1. A bubble ending at row 99 puts the
    // editor at 110; if the window ends at row 299, a height of 248 pulls it up to 52.
    const int y = std::min(bubble.bottom() + 1 + kGapBelowBubble, mainWindow.bottom() + 1 - editor.height());
    // Applied last, so the left and top edges win when the window is smaller than the editor.
    return {std::max(x, mainWindow.left()), std::max(y, mainWindow.top())};
}

void CPropCommentDlg::Load(CDrComment *comment)
{
    if (comment)
        m_prop.CopyFrom(comment->GetPropInfo());
    else
        m_prop.Init();
    m_edit->setPlainText(DrDisplayText(withWindowsBreaks(m_prop.m_strText)));
    m_comment = comment;
    for (CObImgButton *button : {m_apply, m_delete}) {
        button->setEnabled(comment != nullptr);
        button->SetCheck(false);
    }
}

CDrComment *CPropCommentDlg::LiveComment() const
{
    // The stored pointer is only compared here, so a comment that is no longer selected yields
    // null without being dereferenced.
    return m_comment && m_target.GetSelected() == m_comment ? m_comment : nullptr;
}

void CPropCommentDlg::OnApply()
{
    m_prop.m_strText = withWindowsBreaks(m_edit->toPlainText());
    if (CDrComment *comment = LiveComment()) {
        comment->SetPropInfo(m_prop);
        // Comes after SetPropInfo, since the target is told of an edit already made.
        m_target.SelectedEdited();
    }
    PostMainNotify(MainNotify::CloseCommentEditor);
}

void CPropCommentDlg::OnDelete()
{
    if (LiveComment())
        m_target.DeleteSelected();
    PostMainNotify(MainNotify::CloseCommentEditor);
}

void CPropCommentDlg::reject()
{
    PostMainNotify(MainNotify::CloseCommentEditor);
}

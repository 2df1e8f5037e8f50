/*
 * Creates, places and closes the floating popups and keeps their tone sliders in step with the
 * picture. The property panel exists from the start, the effect popup from its first use, and the
 * comment editor is made anew for each opening. Requests from all three are relayed through one
 * signal. The popups are held by QPointer, so one destroyed elsewhere reads as null here.
 */
#include "mainpopups.h"

#include "annotations/drcomment.h"
#include "canvas/annotationtarget.h"
#include "canvas/propcommentdlg.h"
#include "canvas/properitydlg.h"
#include "skin/effectdlg.h"

#include <QCursor>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// The property panel first shows at the main window's right, level with the top of the canvas.
constexpr QPoint kPropertiesFromTopRight(-20, 150);

// False without a selection too, because dynamic_cast turns a null pointer into null.
bool isEmptyComment(const CDrObject *object)
{
    const auto *comment = dynamic_cast<const CDrComment *>(object);
    return comment && comment->prop.m_strText.isEmpty();
}

} // namespace

CMainPopups::CMainPopups(QWidget &main, CAnnotationTarget &target, AnnotationStyles &styles)
    : m_main(main)
    , m_target(target)
    , m_properties(new CProperityDlg(target, styles, &main))
{
    m_properties->hide();
    connect(m_properties, &CProperityDlg::MainNotified, this, &CMainPopups::Notified);
    // Both popups carry the tone sliders: each follows what the other set.
    connect(m_properties, &CProperityDlg::ToneSet, this, &CMainPopups::OnPictureStep);
}

CMainPopups::~CMainPopups()
{
    // Deleting a null QPointer does nothing, so popups that were never made or are already gone
    // need no test.
    delete m_commentEditor;
    delete m_properties;
    delete m_effect;
}

CProperityDlg *CMainPopups::GetProperties() const
{
    return m_properties;
}

CEffectDlg *CMainPopups::GetEffect() const
{
    return m_effect;
}

CPropCommentDlg *CMainPopups::GetCommentEditor() const
{
    return m_commentEditor;
}

void CMainPopups::ToggleEffect()
{
    if (m_effect && m_effect->isVisible()) {
        HideEffect();
        return;
    }
    if (!m_target.HasImage())
        return;
    if (!m_effect) {
        m_effect = new CEffectDlg(m_target, &m_main);
        connect(m_effect, &CEffectDlg::MainNotified, this, &CMainPopups::Notified);
        connect(m_effect, &CEffectDlg::ToneSet, this, &CMainPopups::OnPictureStep);
        // Placed only when made, so later showings leave the popup where the seller moved it.
        const QSize room = m_main.size() - m_effect->size();
        m_effect->move(m_main.mapToGlobal(QPoint(room.width() / 2, room.height() / 2)));
    }
    m_effect->show();
}

void CMainPopups::HideEffect()
{
    if (m_effect)
        m_effect->hide();
}

void CMainPopups::ToggleProperties()
{
    if (IsPropertiesShown()) {
        HideProperties();
        return;
    }
    if (!m_propertiesPlaced) {
        const QPoint topRight = m_main.mapToGlobal(QPoint(m_main.width(), 0));
        // The panel's right edge lands 20 pixels inside the window's. With that edge at global x
        // 1380 and a panel 300 wide, the panel starts at 1380 - 20 - 300 = 1060.
        m_properties->move(topRight + kPropertiesFromTopRight - QPoint(m_properties->width(), 0));
        m_propertiesPlaced = true;
    }
    m_properties->show();
}

void CMainPopups::HideProperties()
{
    m_properties->hide();
}

bool CMainPopups::IsPropertiesShown() const
{
    return m_properties->isVisible();
}

void CMainPopups::OpenCommentEditor(CDrComment *comment)
{
    if (m_commentEditor) {
        m_commentEditor->Load(comment);
        return;
    }
    auto *editor = new CPropCommentDlg(m_target, &m_main);
    connect(editor, &CPropCommentDlg::MainNotified, this, &CMainPopups::Notified);
    editor->Load(comment);
    // Without a comment the pointer's position stands in for the bubble.
    const QRect bubble = comment ? m_target.BubbleOnScreen(*comment) : QRect(QCursor::pos(), QSize());
    editor->move(CPropCommentDlg::PositionUnder(bubble, editor->size(), m_main.frameGeometry()));
    m_commentEditor = editor;
    editor->show();
    editor->GetEdit()->setFocus();
}

void CMainPopups::CloseCommentEditor()
{
    // Comes before the test for an editor, so an empty selected comment is deleted even when no
    // editor is open.
    if (isEmptyComment(m_target.GetSelected()))
        m_target.DeleteSelected();
    if (!m_commentEditor)
        return;
    // The editor may be the one whose request is being handled: it goes on the next turn.
    CPropCommentDlg *editor = m_commentEditor;
    // Cleared before the deferred deletion, so that an opening in between makes a new editor
    // instead of loading a comment into the one going away.
    m_commentEditor = nullptr;
    editor->hide();
    editor->deleteLater();
}

void CMainPopups::OnSelectionChanged()
{
    if (!m_commentEditor)
        return;
    if (auto *comment = dynamic_cast<CDrComment *>(m_target.GetSelected()))
        m_commentEditor->Load(comment);
    else
        CloseCommentEditor();
}

// Refreshes both popups, the one that sent ToneSet included; the effect popup may not exist yet.
void CMainPopups::OnPictureStep()
{
    m_properties->ShowPictureValues();
    m_properties->update();
    if (m_effect) {
        m_effect->ShowPictureValues();
        m_effect->update();
    }
}

void CMainPopups::OnImageShown()
{
    m_properties->ResetSliders();
    m_properties->update();
    if (m_effect) {
        m_effect->ResetSliders();
        m_effect->update();
    }
}

#pragma once

#include "support/mainnotify.h"

#include <QObject>
#include <QPointer>

class CAnnotationTarget;
class CDrComment;
class CEffectDlg;
class CPropCommentDlg;
class CProperityDlg;
class QWidget;
struct AnnotationStyles;

// The three floating popups of the main window: the property panel (made hidden at once), the
// colour effect popup (made on first use) and the comment editor (only while it is open). Their
// requests to the main window come out of Notified. The main window keeps it as a member, so the
// popups go before the window's own children.
class CMainPopups final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainPopups)

public:
    // target and styles must outlive the popups.
    CMainPopups(QWidget &main, CAnnotationTarget &target, AnnotationStyles &styles);
    ~CMainPopups() override;

    CProperityDlg *GetProperties() const;
    CEffectDlg *GetEffect() const; // none before the first use
    CPropCommentDlg *GetCommentEditor() const; // none while closed

    // The colour command: hides the effect popup when it shows, else shows it when there is a
    // picture, centred over the main window the first time.
    void ToggleEffect();
    void HideEffect();
    // The drawing tools command: shows or hides the property panel.
    void ToggleProperties();
    void HideProperties();
    bool IsPropertiesShown() const;

    // Opens the comment editor under the comment's bubble, or shows the comment in the open one.
    void OpenCommentEditor(CDrComment *comment);
    // Closes it; an empty comment left selected is deleted first.
    void CloseCommentEditor();
    // The canvas's selection changed: an open editor follows a newly selected comment, or closes.
    void OnSelectionChanged();
    // Another picture is on the canvas: the sliders start again at 0.
    void OnImageShown();
    // A step back or forward changed the picture's brightness or contrast: the sliders follow.
    void OnPictureStep();

signals:
    void Notified(MainNotify code, int value);

private:
    QWidget &m_main;
    CAnnotationTarget &m_target;
    QPointer<CProperityDlg> m_properties;
    QPointer<CEffectDlg> m_effect;
    QPointer<CPropCommentDlg> m_commentEditor;
    bool m_propertiesPlaced = false;
};

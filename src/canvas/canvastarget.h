/*
 * Puts the editing canvas behind the interface the dialogs work with, so that they can read and
 * change it without depending on CLmEditCtrl.
 */
#pragma once

#include "annotationtarget.h"

class CLmEditCtrl;

// The property dialogs' view of the editing canvas.
class CCanvasTarget final : public CAnnotationTarget
{
public:
    explicit CCanvasTarget(CLmEditCtrl &canvas);

    bool HasImage() const override;
    int GetContrast() const override;
    int GetBrightness() const override;
    void SetContrast(int contrast) override;
    void SetBrightness(int brightness) override;
    void PreviewTone(int contrast, int brightness) override;
    void RepaintImage() override;

    bool IsSelectMode() const override;
    CDrObject *GetSelected() const override;
    void ArmLine(const CLinePropInfo &style) override;
    bool AddTextBox(const CTextBoxPropInfo &style) override;
    void DeleteSelected() override;
    void SelectedEdited() override;
    QRect BubbleOnScreen(const CDrComment &comment) const override;

private:
    // Not owned: the canvas has to outlive this object, and every answer reflects the canvas as it
    // is at the moment of the call.
    CLmEditCtrl &m_canvas;
};

#pragma once

#include "skin/effectsliders.h"
#include "skin/lmpopupdialog.h"

class CEffectTarget;
class CObImgButton;

// The floating brightness and contrast popup. Apply keeps the adjustment, Cancel
// removes it; both, like Escape and the close button, ask the main window to hide the popup.
class CEffectDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CEffectDlg)

public:
    static constexpr int kApplyId = 1092;
    static constexpr int kCancelId = 1010;

    // target must outlive the dialog.
    explicit CEffectDlg(CEffectTarget &target, QWidget *parent = nullptr);

    // Both sliders back to 0, as when another picture is shown.
    void ResetSliders() { m_sliders->Reset(); }
    void ShowPictureValues() { m_sliders->ShowPictureValues(); }
    CObSliderCtrl *GetContrastSlider() const { return m_sliders->GetContrastSlider(); }
    CObSliderCtrl *GetBrightnessSlider() const { return m_sliders->GetBrightnessSlider(); }
    CObImgButton *GetApplyButton() const { return m_apply; }
    CObImgButton *GetCancelButton() const { return m_cancel; }

    // Escape and the close button: hide, keeping the adjustment.
    void reject() override;

signals:
    // The picture's brightness or contrast was set here, or put back by Cancel.
    void ToneSet();

private:
    void OnCancel();

    CEffectTarget &m_target;
    CEffectSliders *m_sliders;
    CObImgButton *m_apply;
    CObImgButton *m_cancel;
};

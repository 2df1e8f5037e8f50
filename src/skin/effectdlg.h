#pragma once

#include "skin/lmpopupdialog.h"
#include "skin/obsliderctrl.h"

class CEffectTarget;
class CObImgButton;

// The floating brightness and contrast popup. A slider acts on the picture when the thumb is
// released (or the track clicked), not while it is dragged. Apply keeps the adjustment, Cancel
// removes it; both, like Escape and the close button, ask the main window to hide the popup.
class CEffectDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CEffectDlg)

public:
    static constexpr int kContrastId = 4097;
    static constexpr int kBrightnessId = 4098;
    static constexpr int kApplyId = 1092;
    static constexpr int kCancelId = 1010;

    // target must outlive the dialog.
    explicit CEffectDlg(CEffectTarget &target, QWidget *parent = nullptr);

    // Both sliders back to 0, as when another picture is shown.
    void ResetSliders();
    CObSliderCtrl *GetContrastSlider() const { return m_contrast; }
    CObSliderCtrl *GetBrightnessSlider() const { return m_brightness; }
    CObImgButton *GetApplyButton() const { return m_apply; }
    CObImgButton *GetCancelButton() const { return m_cancel; }

    // Escape and the close button: hide, keeping the adjustment.
    void reject() override;

private:
    CObSliderCtrl *MakeSlider(const QRect &rect, int id, int minimum, int maximum);
    void OnSliderNotify(int message, SliderNotify code, int id);
    void OnCancel();

    CEffectTarget &m_target;
    CObSliderCtrl *m_brightness;
    CObSliderCtrl *m_contrast;
    CObImgButton *m_apply;
    CObImgButton *m_cancel;
};

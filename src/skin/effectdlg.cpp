#include "skin/effectdlg.h"

#include "skin/effecttarget.h"
#include "skin/obimgbutton.h"

namespace {

// Placement in client pixels.
const QRect kBrightnessRect(17, 52, 236, 16); // (17, 52) - (253, 68)
const QRect kContrastRect(17, 92, 236, 16); // (17, 92) - (253, 108)
const QPoint kApplyAt(62, 128);
const QPoint kCancelAt(133, 128);
constexpr int kBrightnessLimit = 255;
constexpr int kContrastLimit = 100;

} // namespace

CEffectDlg::CEffectDlg(CEffectTarget &target, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_target(target)
    , m_brightness(MakeSlider(kBrightnessRect, kBrightnessId, -kBrightnessLimit, kBrightnessLimit))
    , m_contrast(MakeSlider(kContrastRect, kContrastId, -kContrastLimit, kContrastLimit))
    , m_apply(new CObImgButton(this, kApplyId))
    , m_cancel(new CObImgButton(this, kCancelId))
{
    SetBackground(Pictures::kEffectBackground);
    SizeToBackground();
    m_apply->SetImage(Pictures::kApply, kApplyAt.x(), kApplyAt.y());
    m_cancel->SetImage(Pictures::kEffectCancel, kCancelAt.x(), kCancelAt.y());
    connect(m_apply, &CObImgButton::clicked, this, [this] { PostMainNotify(MainNotify::HideEffect); });
    connect(m_cancel, &CObImgButton::clicked, this, &CEffectDlg::OnCancel);
}

CObSliderCtrl *CEffectDlg::MakeSlider(const QRect &rect, int id, int minimum, int maximum)
{
    auto *slider = new CObSliderCtrl(this);
    slider->Create(rect, this, id);
    slider->SetThumbImage(Pictures::kSliderThumb);
    slider->SetTrackImages(Pictures::kTrackLeft, Pictures::kTrackMiddle, Pictures::kTrackRight);
    slider->SetFilledTrackImages();
    slider->SetRange(minimum, maximum);
    slider->SetPos(0);
    slider->SetNotify(CObSliderCtrl::kNotifyMessage);
    connect(slider, &CObSliderCtrl::Notify, this, &CEffectDlg::OnSliderNotify);
    return slider;
}

void CEffectDlg::ResetSliders()
{
    m_brightness->SetPos(0);
    m_contrast->SetPos(0);
}

void CEffectDlg::OnSliderNotify(int, SliderNotify code, int id)
{
    if (code != SliderNotify::Final || !m_target.HasImage())
        return;
    if (id == kContrastId)
        m_target.SetContrast(m_contrast->GetPos());
    else if (id == kBrightnessId)
        m_target.SetBrightness(m_brightness->GetPos());
    else
        return;
    m_target.RepaintImage();
}

void CEffectDlg::OnCancel()
{
    if (m_target.GetContrast() != 0)
        m_target.SetContrast(0);
    if (m_target.GetBrightness() != 0)
        m_target.SetBrightness(0);
    m_target.RepaintImage();
    ResetSliders();
    reject();
}

void CEffectDlg::reject()
{
    PostMainNotify(MainNotify::HideEffect);
}

/*
 * Builds the two sliders and turns their notifications into calls on the target. Dragging only
 * previews; any other notification stores the value of the slider that sent it, repaints and emits
 * ToneSet. Reset and ShowPictureValues go the other way and move the thumbs without setting
 * anything on the target themselves.
 */
#include "skin/effectsliders.h"

#include "skin/effecttarget.h"

namespace {

// Placement in client pixels.
const QRect kBrightnessRect(17, 52, 236, 16); // (17, 52) - (253, 68)
const QRect kContrastRect(17, 92, 236, 16); // (17, 92) - (253, 108)
constexpr int kBrightnessLimit = 255;
constexpr int kContrastLimit = 100;

} // namespace

CEffectSliders::CEffectSliders(CEffectTarget &target, QWidget *window, Track track)
    : QObject(window)
    , m_target(target)
    , m_brightness(MakeSlider(window, kBrightnessRect, kBrightnessId, kBrightnessLimit, track))
    , m_contrast(MakeSlider(window, kContrastRect, kContrastId, kContrastLimit, track))
{ }

CObSliderCtrl *CEffectSliders::MakeSlider(QWidget *window, const QRect &rect, int id, int limit, Track track)
{
    auto *slider = new CObSliderCtrl(window);
    slider->Create(rect, window, id);
    slider->SetThumbImage(Pictures::kSliderThumb);
    slider->SetTrackImages(Pictures::kTrackLeft, Pictures::kTrackMiddle, Pictures::kTrackRight);
    if (track == Track::Filled)
        slider->SetFilledTrackImages();
    // The range is symmetric so that 0, no change, sits in the middle: -255 to 255 for brightness,
    // -100 to 100 for contrast.
    slider->SetRange(-limit, limit);
    slider->SetPos(0);
    slider->SetNotify(CObSliderCtrl::kNotifyMessage);
    connect(slider, &CObSliderCtrl::Notify, this, &CEffectSliders::OnSliderNotify);
    return slider;
}

void CEffectSliders::Reset()
{
    m_brightness->SetPos(0);
    m_contrast->SetPos(0);
}

void CEffectSliders::ShowPictureValues()
{
    m_brightness->SetPos(m_target.GetBrightness());
    m_contrast->SetPos(m_target.GetContrast());
}

void CEffectSliders::OnSliderNotify(int, SliderNotify code, int id)
{
    if (!m_target.HasImage())
        return;
    if (code == SliderNotify::Tracking) {
        // The preview takes both positions, whichever thumb is moving, so the picture shows their
        // combined effect.
        m_target.PreviewTone(m_contrast->GetPos(), m_brightness->GetPos());
        return;
    }
    // Only the sender's value is stored; an unknown id leaves before the repaint and the signal.
    if (id == kContrastId)
        m_target.SetContrast(m_contrast->GetPos());
    else if (id == kBrightnessId)
        m_target.SetBrightness(m_brightness->GetPos());
    else
        return;
    m_target.RepaintImage();
    emit ToneSet();
}

#pragma once

#include "skin/obsliderctrl.h"

#include <QObject>

class CEffectTarget;
class QWidget;

// The brightness and contrast sliders that the effect popup and the property panel both carry, at
// the same places on their backgrounds. While a thumb is dragged the picture shows a preview of
// the values; they are set (and become a step of the history) when it is released, or the track
// is clicked.
class CEffectSliders final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CEffectSliders)

public:
    static constexpr int kContrastId = 4097;
    static constexpr int kBrightnessId = 4098;

    enum class Track
    {
        Plain,
        Filled, // the part left of the thumb drawn filled
    };

    // Made on window; target must outlive it.
    CEffectSliders(CEffectTarget &target, QWidget *window, Track track);

    // Both back to 0, as when another picture is shown.
    void Reset();
    // Both at the picture's own values, as a step back or forward left them.
    void ShowPictureValues();
    CObSliderCtrl *GetBrightnessSlider() const { return m_brightness; }
    CObSliderCtrl *GetContrastSlider() const { return m_contrast; }

signals:
    // A released thumb or a clicked track set the picture's brightness or contrast: the other
    // sliders showing them follow.
    void ToneSet();

private:
    CObSliderCtrl *MakeSlider(QWidget *window, const QRect &rect, int id, int limit, Track track);
    void OnSliderNotify(int message, SliderNotify code, int id);

    CEffectTarget &m_target;
    CObSliderCtrl *m_brightness;
    CObSliderCtrl *m_contrast;
};

#pragma once

#include "skin/obsliderctrl.h"

// A slider whose position -99 ... 99 stands for a zoom factor: below 0 the factor is (p + 100) / 100,
// at 0 it is 1, above 0 it is 1 + p / 10, so the range covers 0.01 ... 10.9.
class CZoomSliderCtrl final : public CObSliderCtrl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CZoomSliderCtrl)

public:
    static constexpr int kMinimum = -99;
    static constexpr int kMaximum = 99;

    explicit CZoomSliderCtrl(QWidget *parent = nullptr);

    double GetZoom() const { return ZoomFromPos(GetPos()); }
    void SetZoom(double zoom);

    static double ZoomFromPos(int pos);
    static int PosFromZoom(double zoom);
    // The zoom a position stands for as the windows show it beside the slider: "220 %".
    static QString PercentText(int pos);
};

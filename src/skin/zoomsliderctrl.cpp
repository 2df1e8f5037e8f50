#include "skin/zoomsliderctrl.h"

#include <cmath>

CZoomSliderCtrl::CZoomSliderCtrl(QWidget *parent)
    : CObSliderCtrl(parent)
{
    SetRange(kMinimum, kMaximum);
}

double CZoomSliderCtrl::ZoomFromPos(int pos)
{
    if (pos < 0)
        return (pos + 100) / 100.0;
    if (pos == 0)
        return 1.0;
    return 1.0 + pos / 10.0;
}

QString CZoomSliderCtrl::PercentText(int pos)
{
    // Whole percents: p + 100 below 0, 100 + 10 p above.
    const int percent = pos < 0 ? pos + 100 : 100 + 10 * pos;
    return QStringLiteral("%1 %").arg(percent);
}

int CZoomSliderCtrl::PosFromZoom(double zoom)
{
    // Within 1 % of 1 counts as 1; below that the position is the percentage less 100, above it
    // the tenths beyond 1, each truncated and kept inside the range.
    if (zoom > 0.99 && zoom < 1.01)
        return 0;
    if (zoom < 1) {
        const int percent = int(std::trunc(zoom * 100));
        if (percent <= 0)
            return kMinimum;
        return percent < 100 ? percent - 100 : -1;
    }
    const int tenths = int(std::trunc((zoom - 1) * 10));
    if (tenths <= 0)
        return 1;
    return tenths >= 100 ? kMaximum : tenths;
}

void CZoomSliderCtrl::SetZoom(double zoom)
{
    SetPos(PosFromZoom(zoom));
}

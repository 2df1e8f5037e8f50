#include "canvaspicture.h"

#include "editimage.h"
#include "support/picturepyramid.h"

#include <QPainter>
#include <QRegion>

#include <cmath>

CCanvasPicture::CCanvasPicture(QObject *parent)
    : QObject(parent)
{
    m_refine.setSingleShot(true);
    connect(&m_refine, &QTimer::timeout, this, &CCanvasPicture::RefineDraft);
}

void CCanvasPicture::Paint(
    QPainter &painter, CEditImage &image, const DrTransform &transform, QSize canvas, bool tracking)
{
    // The picture is scaled straight to the monitor's device pixels: at a desktop scaling it stays
    // sharp, and a true-size zoom covers exactly the device pixels its millimetres take.
    const double ratio = painter.device()->devicePixelRatio();
    const DrTransform onDevice {
        transform.scaleX * ratio, transform.scaleY * ratio, transform.offsetX * ratio, transform.offsetY * ratio};
    const QRect device(0, 0, int(std::ceil(canvas.width() * ratio)), int(std::ceil(canvas.height() * ratio)));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    const std::optional<CEditImage::Tone> &tone = image.Preview();
    CPicturePyramid &shown = tone ? image.SourcePyramid() : image.ShownPyramid();
    // While a cut or a step's picture is made, the picture on show stands in for it: where it lies
    // in the new picture, at the scale of its own pixels, and only inside it.
    const QPoint at = image.ShownAt();
    const QSizeF scale = image.ShownScale();
    const DrTransform through {onDevice.scaleX * scale.width(), onDevice.scaleY * scale.height(),
        onDevice.offsetX + at.x() * onDevice.scaleX, onDevice.offsetY + at.y() * onDevice.scaleY};
    const QRect whole = CScaledPicture::CanvasRect(image.Size(), onDevice);
    const bool standIn = !at.isNull() || scale != QSizeF(1, 1) || shown.Size() != image.Size();
    const QRect target = standIn ? device.intersected(whole) : device;
    // White around the picture only: under it every pixel is about to be painted anyway.
    const QRegion background = QRegion(device) - CScaledPicture::CanvasRect(shown.Size(), through).intersected(whole);
    for (const QRect &part : background)
        painter.fillRect(part, Qt::white);
    if (tone) {
        m_scaled.DrawToned(painter, shown, through, target, tone->contrast, tone->brightness);
    } else {
        // A stand-in is drawn quickly: it is seen for a moment, at a scale not its own.
        const auto drawn = m_scaled.Draw(painter, shown, through, target,
            tracking || standIn ? CScaledPicture::Quality::Fast : CScaledPicture::Quality::Smooth);
        if (drawn == CScaledPicture::Drawn::Draft)
            DraftDrawn();
    }
    painter.restore();
}

// Restarting a timer on every paint costs as much as the paint, so the timer runs on and looks at
// the clock.
void CCanvasPicture::DraftDrawn()
{
    m_lastDraft.start();
    if (!m_refine.isActive())
        m_refine.start(kRefineDelay);
}

void CCanvasPicture::RefineDraft()
{
    const auto rested
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(m_lastDraft.nsecsElapsed()));
    if (rested < kRefineDelay)
        m_refine.start(kRefineDelay - rested);
    else
        emit refineDue();
}

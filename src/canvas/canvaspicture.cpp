#include "canvaspicture.h"

#include "editimage.h"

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
    // White around the picture only: under it every pixel is about to be painted anyway.
    const QRegion background = QRegion(device) - CScaledPicture::CanvasRect(image.Size(), onDevice);
    for (const QRect &part : background)
        painter.fillRect(part, Qt::white);
    if (const std::optional<CEditImage::Tone> &tone = image.Preview()) {
        m_scaled.DrawToned(painter, image.SourcePyramid(), onDevice, device, tone->contrast, tone->brightness);
    } else {
        const auto drawn = m_scaled.Draw(painter, image.Pyramid(), onDevice, device,
            tracking ? CScaledPicture::Quality::Fast : CScaledPicture::Quality::Smooth);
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

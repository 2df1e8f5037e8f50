#pragma once

#include "scaledpicture.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class CEditImage;
class QPainter;
struct DrTransform;

// The photograph as the canvas paints it: scaled straight to the screen's device pixels with white
// around it, drawn the quick way while a drag goes on, and made smooth once a new zoom has rested.
class CCanvasPicture final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCanvasPicture)

public:
    // How long a zoom rests before its quick drawing is made smooth.
    static constexpr std::chrono::milliseconds kRefineDelay {120};

    explicit CCanvasPicture(QObject *parent = nullptr);

    // Paints the picture through transform over a canvas of the given size; the painter is left
    // as it came.
    void Paint(QPainter &painter, CEditImage &image, const DrTransform &transform, QSize canvas, bool tracking);

signals:
    // A quick drawing has rested long enough: the canvas paints again, smoothly.
    void refineDue();

private:
    void DraftDrawn();
    void RefineDraft();

    CScaledPicture m_scaled;
    QTimer m_refine;
    QElapsedTimer m_lastDraft;
};

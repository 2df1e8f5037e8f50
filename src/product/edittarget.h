#pragma once

class CDrMgr;
class QImage;

// What a photograph's history acts on when it takes a step back or forward: the canvas that shows
// the photograph. Steps are only taken while their photograph is on show.
class CEditTarget
{
public:
    virtual ~CEditTarget() = default;

    // Replaces the annotations by copies of objects; nothing stays selected.
    virtual void RestoreObjects(const CDrMgr &objects) = 0;
    // Replaces the picture: source as the unadjusted picture, shown with this contrast and brightness.
    virtual void RestorePicture(const QImage &source, int contrast, int brightness) = 0;
};

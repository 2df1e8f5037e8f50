#pragma once

#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>

class CDrMgr;
class CKeptPicture;

// What a photograph's history acts on when it takes a step back or forward: the canvas that shows
// the photograph. Steps are only taken while their photograph is on show.
class CEditTarget
{
public:
    // The picture a step goes back or forward to: the kept picture, cut to an area when the step
    // is a crop done again, shown with this contrast and brightness.
    struct StepPicture
    {
        std::shared_ptr<const CKeptPicture> kept;
        std::optional<QRect> cut;
        // Where the picture on show lies in the step's picture, while that is being made.
        QPoint shownAt;
        int contrast = 0;
        int brightness = 0;
    };

    virtual ~CEditTarget() = default;

    // Replaces the annotations by copies of objects; nothing stays selected.
    virtual void RestoreObjects(const CDrMgr &objects) = 0;
    // Replaces the picture by the step's; its size changes at once, its pixels may follow later.
    virtual void RestorePicture(const StepPicture &picture) = 0;
};

#pragma once

// What the effect dialog adjusts: the brightness and contrast of the picture on the editing canvas.
// The canvas implements it.
class CEffectTarget
{
public:
    virtual ~CEffectTarget() = default;

    virtual bool HasImage() const = 0;
    virtual int GetContrast() const = 0;
    virtual int GetBrightness() const = 0;
    // With an image these rebuild the displayed picture from the source and mark it modified.
    virtual void SetContrast(int contrast) = 0;
    virtual void SetBrightness(int brightness) = 0;
    // Shows the picture as these values would make it, changing nothing, while a slider is dragged;
    // the next SetContrast or SetBrightness ends it.
    virtual void PreviewTone(int contrast, int brightness) = 0;
    // Shows the picture again after a change.
    virtual void RepaintImage() = 0;
};

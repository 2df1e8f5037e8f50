#pragma once

#include "canvas/decodeahead.h"
#include "support/picturepyramid.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

// The photograph on the canvas: the source as loaded (or as cropped), and the displayed picture
// made from it with the brightness and contrast table. The displayed picture is what is drawn,
// saved and thumbnailed.
class CEditImage final
{
public:
    static constexpr QSize kThumbnailBox {140, 140};
    static constexpr int kSaveQuality = 100;

    CEditImage() = default;
    CEditImage(const CEditImage &) = delete;
    CEditImage &operator=(const CEditImage &) = delete;

    // No picture, no path, not modified, contrast and brightness 0.
    void Reset();
    // Resets, then reads the file; false (and still reset) when it cannot be read. The file is
    // closed before this returns, so it can be saved over while it is shown. A photograph the size
    // of the one before is decoded into its memory.
    bool Load(const QString &path);
    // Resets, then takes a photograph decoded ahead of time in place of reading its file.
    void Load(const DecodedPhoto &photo);
    // The displayed picture as JPEG; false without a picture or when writing fails, in which case
    // the file that was there is left as it was.
    bool Save(const QString &path) const;
    // The displayed picture fitted into kThumbnailBox, on white; null without a picture.
    QImage MakeThumbnail();

    bool HasImage() const { return !m_source.isNull(); }
    QSize Size() const { return m_display.size(); }
    const QString &Path() const { return m_path; }
    const QImage &Source() const { return m_source; }
    const QImage &Display() const { return m_display; }
    // The displayed picture and its halved copies, for drawing.
    CPicturePyramid &Pyramid() { return m_pyramid; }
    // The source and its halved copies: what a preview of other tone values is drawn from.
    CPicturePyramid &SourcePyramid();

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    int GetContrast() const { return m_contrast; }
    int GetBrightness() const { return m_brightness; }
    // A changed value is stored and, with a picture, the displayed picture is rebuilt and the image
    // marked modified. True when the displayed picture changed.
    bool SetContrast(int contrast);
    bool SetBrightness(int brightness);
    // The displayed picture made again from the source with the current table.
    void RebuildDisplay();

    // Tone values being chosen and not yet set: shown by drawing SourcePyramid through
    // ToneTable::Preview, while the displayed picture stays as it is. Setting a value, or any other
    // change of the picture, ends the preview.
    struct Tone
    {
        int contrast = 0;
        int brightness = 0;
    };
    void PreviewTone(int contrast, int brightness);
    const std::optional<Tone> &Preview() const { return m_preview; }

    // Replaces the source by the part inside area, in the source's own pixel format, and rebuilds
    // the displayed picture. False, and nothing changed, when the area holds no pixel of it.
    bool Crop(const QRect &area);
    // Takes source as the picture, shown with this contrast and brightness, and marks it modified.
    void Restore(const QImage &source, int contrast, int brightness);

private:
    std::optional<QImage> DecodeHalving(const QString &path, bool &halved);
    bool ValueChanged(int &stored, int value);
    void SourceChanged();

    QImage m_source;
    // The memory of the last photograph, kept by Reset for the next one of the same size.
    QImage m_spare;
    QImage m_display; // the source itself, or m_adjusted
    QImage m_adjusted; // the source remapped through the tone table
    CPicturePyramid m_pyramid;
    CPicturePyramid m_sourcePyramid; // only while the displayed picture differs from the source
    std::optional<Tone> m_preview;
    QString m_path;
    bool m_modified = false;
    int m_contrast = 0;
    int m_brightness = 0;
};

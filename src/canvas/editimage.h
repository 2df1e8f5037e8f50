#pragma once

#include "canvas/decodeahead.h"
#include "product/edittarget.h"
#include "support/picturepyramid.h"

#include <QFile>
#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

// The photograph on the canvas: the source as loaded (or as cropped), and the displayed picture
// made from it with the brightness and contrast table. The displayed picture is what is drawn,
// saved and thumbnailed.
//
// A tone change, a crop and a step of the history remake the picture of a whole photograph, which
// takes longer than the window may stand still: the new picture is made on a worker, one after the
// other, while the size, the tone values and the annotations change at once. Meanwhile the picture
// on show stays on show: its source through the preview of the new tone, or the picture as it was,
// lying where it lies in the new one (ShownAt). Whatever reads the source or the displayed picture
// waits for the picture being made, so a save or another photograph always gets the final one.
class CEditImage final
{
public:
    static constexpr QSize kThumbnailBox {140, 140};
    static constexpr int kSaveQuality = 100;

    CEditImage();
    ~CEditImage();
    CEditImage(const CEditImage &) = delete;
    CEditImage &operator=(const CEditImage &) = delete;

    // Told on the window's thread each time the picture made on a worker is taken on; false when
    // a step's picture could not be read back and the picture stayed as it was, or when the
    // photograph itself could not be decoded (IsUnread).
    void SetMadeHandler(std::function<void(bool restored)> made) { m_made = std::move(made); }
    bool IsMaking() const { return m_making.isValid(); }
    // The worker that makes the pictures, one at a time, in the order they are asked for; each
    // spreads its rows over the processors itself.
    static QThreadPool &Workers();
    // Waits for the picture being made, if any, and takes it on.
    void Settle();

    // No picture, no path, not modified, contrast and brightness 0.
    void Reset();
    // Resets, then reads the file; false (and still reset) when it cannot be opened or read. What is
    // read is the file as it is now, even if it is saved over or removed meanwhile. A photograph the size
    // of the one before is decoded into its memory. A JPEG several times larger than fittedInto
    // (the view's device pixels) is shown at once from standIn enlarged (a small picture of it, its
    // thumbnail) or else from a copy the decoder reduces, while the file is read and the photograph
    // decoded on the worker like any picture being made; ahead, a decode of it already under way,
    // is waited for there instead when its file is unchanged.
    bool Load(const QString &path, QSize fittedInto = {}, const QImage &standIn = {}, const PhotoAhead &ahead = {});
    // Resets, then takes a photograph decoded ahead of time in place of reading its file.
    void Load(const DecodedPhoto &photo);
    // The displayed picture as JPEG; false without a picture or when writing fails, in which case
    // the file that was there is left as it was.
    bool Save(const QString &path);
    // The displayed picture fitted into kThumbnailBox, on white; null without a picture.
    QImage MakeThumbnail();

    bool HasImage() const { return !m_source.isNull(); }
    // The size of the picture, also of one being made.
    QSize Size() const { return m_size; }
    const QString &Path() const { return m_path; }
    // These wait for the picture being made; the source only when it is being made anew.
    const QImage &Source();
    const QImage &Display();
    CPicturePyramid &Pyramid();
    // The displayed picture on show and its halved copies, for drawing without waiting; while a
    // picture is made, its pixel (0, 0) lies at ShownAt in the new picture.
    CPicturePyramid &ShownPyramid() { return m_pyramid; }
    QPoint ShownAt() const { return m_shownAt; }
    // How many pixels of the picture, across and down, a pixel on show stands for: more than one
    // while a smaller copy stands in for the photograph being decoded.
    QSizeF ShownScale() const { return m_shownScale; }
    // The source on show and its halved copies: what a preview of other tone values is drawn from.
    CPicturePyramid &SourcePyramid();

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // The photograph's file could not be decoded after all: its stand-in (the thumbnail enlarged)
    // is on show and every picture made from it, none of them the photograph's.
    bool IsUnread() const { return m_unread; }

    int GetContrast() const { return m_contrast; }
    int GetBrightness() const { return m_brightness; }
    // A changed value is stored and, with a picture, the displayed picture is remade and the image
    // marked modified. True when the displayed picture changes.
    bool SetContrast(int contrast);
    bool SetBrightness(int brightness);

    // Tone values being chosen and not yet set: shown by drawing SourcePyramid through
    // ToneTable::Preview, while the displayed picture stays as it is. Setting a value, or any other
    // change of the picture, ends the preview; until the picture with a new value is made, the
    // value itself is previewed.
    struct Tone
    {
        int contrast = 0;
        int brightness = 0;
    };
    void PreviewTone(int contrast, int brightness);
    const std::optional<Tone> &Preview() const { return m_preview; }

    // Replaces the source by the part inside area, in the source's own pixel format, and remakes
    // the displayed picture. False, and nothing changed, when the area holds no pixel of it.
    bool Crop(const QRect &area);
    // Takes a step's picture, shown with its contrast and brightness, and marks it modified.
    void Restore(const CEditTarget::StepPicture &step);

private:
    struct Made;
    // Makes the new source from the source before it, on a worker; null when it cannot.
    using SourceMaker = std::function<QImage(const QImage &before)>;

    bool LoadBehind(
        const std::shared_ptr<QFile> &file, QSize fittedInto, const QImage &standIn, const PhotoAhead &ahead);
    void DecodeBehind(const std::shared_ptr<QFile> &file, const QImage &standIn, QSize size, const PhotoAhead &ahead);
    static std::shared_ptr<Made> DecodePicture(
        const std::shared_ptr<QFile> &file, QImage reuse, const QImage &standIn, QSize size, const PhotoAhead &ahead);
    static std::optional<QImage> DecodeHalving(QByteArray bytes, QImage reuse, CPicturePyramid &pyramid, bool &halved);
    bool ValueChanged(int &stored, int value);
    void SourceChanged();
    // Starts making the picture from make's source and the current tone. It is size large, and the
    // picture on show lies at shownAt in it; keepsSource when make returns the source it gets.
    void Remake(SourceMaker make, QSize size, QPoint shownAt, bool keepsSource);
    static std::shared_ptr<Made> MakePicture(const QImage &source, Tone tone, qint64 sourceOnShow);
    void TakeMade();
    void Abandon();

    QImage m_source;
    // The memory of the last photograph, kept by Reset for the next one of the same size.
    QImage m_spare;
    QImage m_display; // the source itself, or the source remapped through the tone table
    CPicturePyramid m_pyramid;
    CPicturePyramid m_sourcePyramid; // only while the displayed picture differs from the source
    std::optional<Tone> m_preview;
    QString m_path;
    bool m_modified = false;
    bool m_unread = false;
    int m_contrast = 0;
    int m_brightness = 0;

    QSize m_size;
    QPoint m_shownAt;
    QSizeF m_shownScale {1, 1};
    // Whether the source on show is the one the picture being made starts from.
    bool m_sourceOnShow = true;
    QFuture<std::shared_ptr<Made>> m_making;
    QFutureWatcher<std::shared_ptr<Made>> m_watcher;
    std::function<void(bool)> m_made;
};

#include "editimage.h"

#include "support/imageservices.h"
#include "tonetable.h"

#include <utility>

void CEditImage::Reset()
{
    // The photograph's memory waits for the next one (Load).
    m_spare = std::exchange(m_source, QImage());
    m_display = QImage();
    SourceChanged();
    m_pyramid.ReleasePicture();
    m_path.clear();
    m_modified = false;
    m_contrast = 0;
    m_brightness = 0;
}

bool CEditImage::Load(const QString &path)
{
    Reset();
    std::optional<QImage> photo = ImageServices::loadPhoto(path, std::exchange(m_spare, QImage()));
    if (!photo)
        return false;
    m_source = std::move(*photo);
    m_path = path;
    RebuildDisplay();
    return true;
}

bool CEditImage::Save(const QString &path) const
{
    if (m_display.isNull())
        return false;
    return ImageServices::saveJpeg(m_display, path, kSaveQuality);
}

QImage CEditImage::MakeThumbnail()
{
    if (m_display.isNull())
        return {};
    const QSize size = ImageServices::fittedSize(m_display.size(), kThumbnailBox);
    // Twice the thumbnail's size is plenty for smooth scaling and far cheaper than the whole photo.
    const QImage &from = m_pyramid.AtLeast(size * 2);
    // The displayed picture is opaque, so scaling it is the same as drawing it on white.
    return from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(ImageServices::kPhotoFormat);
}

CPicturePyramid &CEditImage::SourcePyramid()
{
    if (m_display.constBits() == m_source.constBits())
        return m_pyramid;
    if (m_sourcePyramid.IsEmpty())
        m_sourcePyramid.SetPicture(m_source);
    return m_sourcePyramid;
}

void CEditImage::SourceChanged()
{
    m_sourcePyramid.ReleasePicture();
    m_preview.reset();
}

void CEditImage::PreviewTone(int contrast, int brightness)
{
    if (HasImage())
        m_preview = Tone {contrast, brightness};
}

bool CEditImage::SetContrast(int contrast)
{
    return ValueChanged(m_contrast, contrast);
}

bool CEditImage::SetBrightness(int brightness)
{
    return ValueChanged(m_brightness, brightness);
}

bool CEditImage::ValueChanged(int &stored, int value)
{
    m_preview.reset();
    if (stored == value)
        return false;
    stored = value;
    if (!HasImage())
        return false;
    RebuildDisplay();
    m_modified = true;
    return true;
}

void CEditImage::RebuildDisplay()
{
    // Let go of the displayed picture first, so an adjustment can be written into its buffer.
    m_pyramid.ReleasePicture();
    if (m_contrast == 0 && m_brightness == 0)
        m_display = m_source;
    else
        ToneTable::Map(m_source, m_display, ToneTable::Build(m_contrast, m_brightness));
    m_pyramid.SetPicture(m_display);
}

bool CEditImage::Crop(const QRect &area)
{
    std::optional<QImage> part = ImageServices::copyArea(m_source, area);
    if (!part || part->isNull())
        return false;
    m_source = std::move(*part);
    SourceChanged();
    RebuildDisplay();
    return true;
}

void CEditImage::Restore(const QImage &source, int contrast, int brightness)
{
    m_source = source;
    SourceChanged();
    m_contrast = contrast;
    m_brightness = brightness;
    RebuildDisplay();
    m_modified = true;
}

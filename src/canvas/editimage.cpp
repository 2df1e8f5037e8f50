#include "editimage.h"

#include "support/imageservices.h"
#include "tonetable.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>
#include <vector>

void CEditImage::Reset()
{
    // The photograph's memory waits for the next one (Load), also through a second reset.
    if (!m_source.isNull())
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
    bool halved = false;
    std::optional<QImage> photo = DecodeHalving(path, halved);
    if (!photo)
        return false;
    m_source = std::move(*photo);
    m_path = path;
    m_display = m_source;
    if (halved)
        m_pyramid.SetHalvedPicture(m_display);
    else
        m_pyramid.SetPicture(m_display);
    return true;
}

void CEditImage::Load(const DecodedPhoto &photo)
{
    Reset();
    m_source = photo.picture;
    m_path = photo.path;
    m_display = m_source;
    m_pyramid.SetPicture(m_display, photo.half);
}

// Every drawing of a large photograph starts from its halved copy: it is made band by band on
// other threads while the rest of the photograph decodes.
std::optional<QImage> CEditImage::DecodeHalving(const QString &path, bool &halved)
{
    std::vector<QFuture<void>> bands;
    QImage decoding; // the picture the bands come from, held until they are halved
    bool halvedWhole = false;
    const auto halve = [&](const QImage &picture, int first, int end) {
        if (first == 0) {
            m_pyramid.BeginHalf(picture.size());
            decoding = picture;
        }
        halvedWhole = end == picture.height();
        bands.push_back(
            QtConcurrent::run([this, &decoding, first, end] { m_pyramid.HalveBand(decoding, first, end); }));
    };
    std::optional<QImage> photo = ImageServices::loadPhoto(path, std::exchange(m_spare, QImage()), halve);
    for (QFuture<void> &band : bands)
        band.waitForFinished();
    // Unless the decode that made the bands was given up and the photograph read another way.
    halved = halvedWhole && photo && decoding.constBits() == photo->constBits();
    return photo;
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
    // Let go of the displayed picture first, so the adjustment can be written into its memory.
    m_pyramid.ReleasePicture();
    m_display = QImage();
    if (m_contrast == 0 && m_brightness == 0) {
        m_display = m_source;
    } else {
        // Memory of a photograph's size costs about as much to take as to fill: it is kept from
        // one adjustment, and one photograph, to the next.
        const ToneTable::Table table = ToneTable::Build(m_contrast, m_brightness);
        if (m_source.format() == QImage::Format_RGB32) {
            // The first halved copy is made from each chunk just remapped, while it is at hand.
            m_pyramid.BeginHalf(m_source.size());
            ToneTable::Map(m_source, m_adjusted, table,
                [this](int first, int end) { m_pyramid.HalveBand(m_adjusted, first, end); });
            m_display = m_adjusted;
            m_pyramid.SetHalvedPicture(m_display);
            return;
        }
        ToneTable::Map(m_source, m_adjusted, table);
        m_display = m_adjusted;
    }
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

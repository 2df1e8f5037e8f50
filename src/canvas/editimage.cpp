#include "editimage.h"

#include "product/keptpicture.h"
#include "support/backgroundpool.h"
#include "support/imageservices.h"
#include "tonetable.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>
#include <vector>

struct CEditImage::Made
{
    QImage source;
    QImage display;
    CPicturePyramid pyramid;
    // The source's own halved copies, for previews, when the display differs from a new source.
    CPicturePyramid sourcePyramid;
    bool restored = true;
    bool unread = false; // made from the stand-in of a photograph that could not be decoded
};

namespace {

// Every copy a drawing may start from, down to the smallest: made here, none is left to be made on
// the window's thread when the picture is first drawn.
constexpr QSize kSmallestCopy {1, 1};

// The header of a JPEG file is within its first bytes, unless it carries unusually large profiles.
constexpr qint64 kHeaderBytes = 256 * 1024;

std::optional<JpegDecoder::Header> headerOf(QFile &file)
{
    return JpegDecoder::ReadHeader(file.read(kHeaderBytes));
}

std::optional<QByteArray> wholeFile(QFile &file)
{
    if (!file.seek(0))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The largest reduction the decoder makes (1/2, 1/4 or 1/8 on each side) that still leaves at least
// the pixels of the photograph fitted into box; 1 when none does.
int ReductionFor(QSize photo, QSize box)
{
    const QSize fitted = ImageServices::fittedSize(photo, box);
    for (const int reduction : {8, 4, 2}) {
        const QSize reduced((photo.width() + reduction - 1) / reduction, (photo.height() + reduction - 1) / reduction);
        if (reduced.width() >= fitted.width() && reduced.height() >= fitted.height())
            return reduction;
    }
    return 1;
}

} // namespace

// On a worker. The source on show has halved copies of its own already.
std::shared_ptr<CEditImage::Made> CEditImage::MakePicture(const QImage &source, Tone tone, qint64 sourceOnShow)
{
    auto made = std::make_shared<CEditImage::Made>();
    made->source = source;
    if (tone.contrast == 0 && tone.brightness == 0) {
        made->display = source;
        made->pyramid.SetPicture(source);
    } else if (source.format() == QImage::Format_RGB32) {
        // The first halved copy is made from each chunk just remapped, while it is at hand.
        made->pyramid.BeginHalf(source.size());
        ToneTable::Map(source, made->display, ToneTable::Build(tone.contrast, tone.brightness),
            [&made](int first, int end) { made->pyramid.HalveBand(made->display, first, end); });
        made->pyramid.SetHalvedPicture(made->display);
    } else {
        ToneTable::Map(source, made->display, ToneTable::Build(tone.contrast, tone.brightness));
        made->pyramid.SetPicture(made->display);
    }
    made->pyramid.AtLeast(kSmallestCopy);
    if (made->display.constBits() != source.constBits() && source.cacheKey() != sourceOnShow) {
        made->sourcePyramid.SetPicture(source);
        made->sourcePyramid.AtLeast(kSmallestCopy);
    }
    return made;
}

CEditImage::CEditImage()
{
    QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &m_watcher, [this] { TakeMade(); });
}

// A picture still being made holds nothing of the image: it is dropped when done.
CEditImage::~CEditImage() = default;

// The application's, so a picture still being made when it ends is waited for before the
// processors' own workers go.
QThreadPool &CEditImage::Workers()
{
    static QPointer<QThreadPool> workers;
    if (!workers) {
        workers = new QThreadPool(QCoreApplication::instance());
        workers->setMaxThreadCount(1);
    }
    return *workers;
}

void CEditImage::Reset()
{
    Abandon();
    // The photograph's memory waits for the next one (Load), also through a second reset.
    if (!m_source.isNull())
        m_spare = std::exchange(m_source, QImage());
    m_display = QImage();
    m_size = QSize();
    SourceChanged();
    m_pyramid.ReleasePicture();
    m_path.clear();
    m_modified = false;
    m_unread = false;
    m_contrast = 0;
    m_brightness = 0;
}

bool CEditImage::Load(const QString &path, QSize fittedInto, const QImage &standIn, const PhotoAhead &ahead)
{
    Reset();
    // The file stays open until it is read, on the worker maybe: what is read is the photograph as
    // it was now, even if the file is written over or removed meanwhile.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    m_path = path;
    if (LoadBehind(file, fittedInto, standIn, ahead))
        return true;
    std::optional<QByteArray> bytes = wholeFile(*file);
    file.reset();
    if (!bytes) {
        m_path.clear();
        return false;
    }
    bool halved = false;
    std::optional<QImage> photo = DecodeHalving(std::move(*bytes), std::exchange(m_spare, QImage()), m_pyramid, halved);
    if (!photo) {
        m_path.clear();
        return false;
    }
    m_source = std::move(*photo);
    m_display = m_source;
    m_size = m_display.size();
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
    m_size = m_display.size();
    m_pyramid.SetPicture(m_display, photo.half);
}

// A JPEG several times larger than the view is not decoded on the window's thread: a smaller copy
// stands in for it, the thumbnail given or else one the decoder reduces from the file.
bool CEditImage::LoadBehind(
    const std::shared_ptr<QFile> &file, QSize fittedInto, const QImage &standIn, const PhotoAhead &ahead)
{
    const std::optional<JpegDecoder::Header> header = headerOf(*file);
    if (!header || !ImageServices::IsDecodableSize(header->size) || fittedInto.isEmpty())
        return false;
    const int reduction = ReductionFor(header->size, fittedInto);
    if (reduction == 1)
        return false;
    if (!standIn.isNull()) {
        DecodeBehind(file, standIn, header->size, ahead);
        return true;
    }
    const std::optional<QByteArray> bytes = wholeFile(*file);
    const std::optional<QImage> reduced = bytes ? JpegDecoder::DecodeReduced(*bytes, reduction) : std::nullopt;
    if (!reduced)
        return false;
    DecodeBehind(file, *reduced, header->size, ahead);
    return true;
}

// The stand-in is shown until the photograph decoded on the worker is taken on, which makes it the
// source and the displayed picture like any picture made there.
void CEditImage::DecodeBehind(
    const std::shared_ptr<QFile> &file, const QImage &standIn, QSize size, const PhotoAhead &ahead)
{
    m_source = standIn;
    m_display = m_source;
    m_pyramid.SetPicture(m_display);
    m_making = QtConcurrent::run(
        &Workers(), &CEditImage::DecodePicture, file, std::exchange(m_spare, QImage()), m_source, size, ahead);
    m_watcher.setFuture(m_making);
    m_size = size;
    m_shownScale = {double(size.width()) / standIn.width(), double(size.height()) / standIn.height()};
    m_sourceOnShow = false;
}

// On a worker. A photograph whose stand-in was shown and that cannot be decoded whole (memory ran
// out, the file is damaged past its header) stays on show as the stand-in, enlarged, marked
// unread: it is never taken for the photograph.
std::shared_ptr<CEditImage::Made> CEditImage::DecodePicture(
    const std::shared_ptr<QFile> &file, QImage reuse, const QImage &standIn, QSize size, const PhotoAhead &ahead)
{
    auto made = std::make_shared<CEditImage::Made>();
    if (std::optional<DecodedPhoto> decoded = CDecodeAhead::Fresh(ahead); decoded && decoded->picture.size() == size) {
        made->source = std::move(decoded->picture);
        made->display = made->source;
        made->pyramid.SetPicture(made->display, decoded->half);
        made->pyramid.AtLeast(kSmallestCopy);
        return made;
    }
    bool halved = false;
    std::optional<QByteArray> bytes = wholeFile(*file);
    std::optional<QImage> photo
        = bytes ? DecodeHalving(std::move(*bytes), std::move(reuse), made->pyramid, halved) : std::nullopt;
    made->unread = !photo.has_value();
    made->source = photo ? std::move(*photo) : standIn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    made->display = made->source;
    if (halved)
        made->pyramid.SetHalvedPicture(made->display);
    else
        made->pyramid.SetPicture(made->display);
    made->pyramid.AtLeast(kSmallestCopy);
    return made;
}

// Every drawing of a large photograph starts from its halved copy: it is made band by band on
// other threads while the rest of the photograph decodes.
std::optional<QImage> CEditImage::DecodeHalving(QByteArray bytes, QImage reuse, CPicturePyramid &pyramid, bool &halved)
{
    std::vector<QFuture<void>> bands;
    QImage decoding; // the picture the bands come from, held until they are halved
    bool halvedWhole = false;
    const auto halve = [&](const QImage &picture, int first, int end) {
        if (first == 0) {
            pyramid.BeginHalf(picture.size());
            decoding = picture;
        }
        halvedWhole = end == picture.height();
        bands.push_back(QtConcurrent::run(
            &BackgroundPool(), [&pyramid, &decoding, first, end] { pyramid.HalveBand(decoding, first, end); }));
    };
    std::optional<QImage> photo = ImageServices::decodePhoto(std::move(bytes), std::move(reuse), halve);
    for (QFuture<void> &band : bands)
        band.waitForFinished();
    // Unless the decode that made the bands was given up and the photograph read another way.
    halved = halvedWhole && photo && decoding.constBits() == photo->constBits();
    return photo;
}

bool CEditImage::Save(const QString &path)
{
    if (Display().isNull())
        return false;
    return ImageServices::saveJpeg(m_display, path, kSaveQuality);
}

QImage CEditImage::MakeThumbnail()
{
    if (Display().isNull())
        return {};
    const QSize size = ImageServices::fittedSize(m_display.size(), kThumbnailBox);
    // Twice the thumbnail's size is plenty for smooth scaling and far cheaper than the whole photo.
    const QImage &from = m_pyramid.AtLeast(size * 2);
    // The displayed picture is opaque, so scaling it is the same as drawing it on white.
    return from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(ImageServices::kPhotoFormat);
}

const QImage &CEditImage::Source()
{
    if (!m_sourceOnShow)
        Settle();
    return m_source;
}

const QImage &CEditImage::Display()
{
    Settle();
    return m_display;
}

CPicturePyramid &CEditImage::Pyramid()
{
    Settle();
    return m_pyramid;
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
    Remake([](const QImage &before) { return before; }, m_size, {}, true);
    m_modified = true;
    return true;
}

bool CEditImage::Crop(const QRect &area)
{
    const QRect inside = area.intersected(QRect(QPoint(), m_size));
    if (!HasImage() || inside.isEmpty())
        return false;
    Remake([inside](const QImage &before) { return before.copy(inside); }, inside.size(), -inside.topLeft(), false);
    return true;
}

void CEditImage::Restore(const CEditTarget::StepPicture &step)
{
    m_contrast = step.contrast;
    m_brightness = step.brightness;
    m_modified = true;
    m_preview.reset();
    // The kept picture is read back only when the source is not the kept one already.
    const auto make = [step](const QImage &before) {
        const QImage whole = step.kept->Holds(before) ? before : step.kept->Read();
        return step.cut && !whole.isNull() ? whole.copy(*step.cut) : whole;
    };
    const bool keepsSource = !step.cut && m_sourceOnShow && step.kept->Holds(m_source);
    Remake(make, step.cut ? step.cut->size() : step.kept->Size(), step.shownAt, keepsSource);
}

void CEditImage::Remake(SourceMaker make, QSize size, QPoint shownAt, bool keepsSource)
{
    const Tone tone {m_contrast, m_brightness};
    // Each picture starts from the source the one before it made, or from the source on show.
    m_making = QtConcurrent::run(
        &Workers(), [before = m_making, shown = m_source, unread = m_unread, make = std::move(make), tone]() mutable {
            const qint64 shownKey = shown.cacheKey();
            QImage source = before.isValid() ? before.result()->source : shown;
            const bool fromUnread = before.isValid() ? before.result()->unread : unread;
            before = {}; // what it made beside its source can go now
            shown = QImage();
            const QImage made = make(source);
            // A step whose picture cannot be read back leaves the source as it was.
            std::shared_ptr<Made> picture = MakePicture(made.isNull() ? source : made, tone, shownKey);
            picture->restored = !made.isNull();
            picture->unread = fromUnread;
            return picture;
        });
    m_watcher.setFuture(m_making);
    m_size = size;
    m_shownAt += shownAt;
    m_sourceOnShow = m_sourceOnShow && keepsSource;
    if (m_sourceOnShow)
        m_preview = tone;
}

void CEditImage::Settle()
{
    if (!m_making.isValid())
        return;
    m_making.waitForFinished();
    TakeMade();
}

// Only the last picture asked for is taken on: one made before it is never shown as the final one.
void CEditImage::TakeMade()
{
    if (!m_making.isValid() || !m_making.isFinished())
        return;
    const std::shared_ptr<Made> made = m_making.result();
    Abandon();
    const bool newlyUnread = made->unread && !m_unread;
    m_unread = made->unread;
    const bool sameSource = made->source.cacheKey() == m_source.cacheKey();
    const bool sourceWasShown = m_display.constBits() == m_source.constBits();
    CPicturePyramid previous = std::exchange(m_pyramid, std::move(made->pyramid));
    m_source = made->source;
    m_display = made->display;
    m_size = m_display.size();
    // Previews draw the source's halved copies: the display's when it is the source, else the ones
    // made with the picture, or the ones at hand for the same source.
    if (m_display.constBits() == m_source.constBits())
        m_sourcePyramid.Clear();
    else if (!sameSource)
        m_sourcePyramid = std::move(made->sourcePyramid);
    else if (sourceWasShown)
        m_sourcePyramid = std::move(previous);
    if (!sameSource)
        m_preview.reset();
    // The value being previewed until now is the one shown; a value being chosen still is.
    if (m_preview && m_preview->contrast == m_contrast && m_preview->brightness == m_brightness)
        m_preview.reset();
    if (m_made)
        m_made(made->restored && !newlyUnread);
}

void CEditImage::Abandon()
{
    m_making = {};
    m_watcher.setFuture(m_making);
    m_shownAt = {};
    m_shownScale = {1, 1};
    m_sourceOnShow = true;
}

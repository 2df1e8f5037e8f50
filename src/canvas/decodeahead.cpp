#include "canvas/decodeahead.h"

#include "support/imageservices.h"
#include "support/picturepyramid.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

bool unchanged(const DecodedPhoto &photo)
{
    const QFileInfo file(photo.path);
    return file.exists() && file.lastModified() == photo.modified && file.size() == photo.bytes;
}

// The memory of a photograph decoded with its halved copy, from its file's header.
qint64 decodedBytes(const QString &path)
{
    constexpr int kPixelBytes = 4;
    const QSize size = QImageReader(path).size();
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels * kPixelBytes + pixels * kPixelBytes / 4;
}

} // namespace

CDecodeAhead::CDecodeAhead()
{
    // One photograph at a time: the seller's own work keeps the other core.
    m_thread.setMaxThreadCount(1);
}

// The thread's end waits for a decode under way.
CDecodeAhead::~CDecodeAhead()
{
    Clear();
}

std::optional<DecodedPhoto> CDecodeAhead::Decode(const QString &path)
{
    const QFileInfo file(path);
    DecodedPhoto photo {path, file.lastModified(), file.size(), {}, {}};
    std::optional<QImage> picture = ImageServices::loadPhoto(path);
    if (!picture)
        return std::nullopt;
    photo.picture = std::move(*picture);
    photo.half = CPicturePyramid::Halve(photo.picture);
    return photo;
}

void CDecodeAhead::Request(const QStringList &paths)
{
    QStringList wanted;
    qint64 bytes = 0;
    for (const QString &path : paths) {
        if (path.isEmpty() || wanted.contains(path) || wanted.size() == kMostHeld)
            continue;
        bytes += decodedBytes(path);
        if (bytes > kMostBytes)
            break;
        wanted << path;
    }
    // Decodes no longer wanted are let go: one waiting never starts, one under way is dropped once done.
    std::erase_if(m_held, [&wanted](Held &held) {
        if (wanted.contains(held.path))
            return false;
        held.decoded.cancel();
        return true;
    });
    for (const QString &path : wanted) {
        const auto held = std::find_if(m_held.begin(), m_held.end(), [&path](const Held &h) { return h.path == path; });
        if (held == m_held.end())
            m_held.push_back({path, QtConcurrent::run(&m_thread, &CDecodeAhead::Decode, path)});
    }
}

PhotoAhead CDecodeAhead::Take(const QString &path)
{
    const auto held = std::find_if(m_held.begin(), m_held.end(), [&path](const Held &h) { return h.path == path; });
    if (held == m_held.end())
        return {};
    PhotoAhead decoded = held->decoded;
    m_held.erase(held);
    return decoded;
}

std::optional<DecodedPhoto> CDecodeAhead::Fresh(PhotoAhead decode)
{
    decode.waitForFinished();
    if (decode.isCanceled() || decode.resultCount() == 0)
        return std::nullopt;
    std::optional<DecodedPhoto> photo = decode.result();
    if (!photo || !unchanged(*photo))
        return std::nullopt;
    return photo;
}

void CDecodeAhead::Clear()
{
    for (Held &held : m_held)
        held.decoded.cancel();
    m_held.clear();
}

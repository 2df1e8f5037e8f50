#pragma once

#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <optional>
#include <vector>

// A photograph decoded before it was asked for, with its first halved copy (the start of every
// drawing of it), as the file stood when the decode began.
struct DecodedPhoto
{
    QString path;
    QDateTime modified;
    qint64 bytes = 0;
    QImage picture;
    QImage half;
};

// A photograph decoded ahead, or still being decoded: nothing when its file could not be read.
using PhotoAhead = QFuture<std::optional<DecodedPhoto>>;

// Decodes the photographs the seller is likely to look at next (the neighbours of the one on the
// canvas in the strip) on a thread of its own, while the seller looks at the current one. It holds
// only what was asked for last, within a memory budget; a file changed since its decode is decoded
// again when shown.
class CDecodeAhead final
{
public:
    static constexpr int kMostHeld = 2;
    // Two 24-megapixel photographs with their halved copies, or one of 60.
    static constexpr qint64 kMostBytes = qint64(320) << 20;

    CDecodeAhead();
    ~CDecodeAhead();
    CDecodeAhead(const CDecodeAhead &) = delete;
    CDecodeAhead &operator=(const CDecodeAhead &) = delete;

    // Decodes these working copies, in this order as long as they fit kMostHeld and kMostBytes
    // (empty paths are skipped), and lets go of any other.
    void Request(const QStringList &paths);
    // The decode of path when it is held (empty when not), finished or still under way: the window
    // never waits for it, a worker may. It is no longer held afterwards.
    PhotoAhead Take(const QString &path);
    // What decode gave, once it has ended, when its file is unchanged since.
    static std::optional<DecodedPhoto> Fresh(PhotoAhead decode);
    // Lets go of everything, as when the product changes.
    void Clear();

private:
    struct Held
    {
        QString path;
        PhotoAhead decoded;
    };

    static std::optional<DecodedPhoto> Decode(const QString &path);

    QThreadPool m_thread;
    std::vector<Held> m_held;
};

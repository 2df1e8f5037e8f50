#pragma once

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

// A picture the history keeps for a step: in a file of its own, never in memory, so that a history
// of many steps of a large photograph holds no decoded copy for each. The file is written on a
// worker and holds the pixels as they are in memory, so reading it back is a copy, not a decode,
// and gives the very same picture, in its own format, with its resolution, colour space and texts.
class CKeptPicture final
{
public:
    // Starts writing picture into a new file in folder; the picture's memory is held until it is
    // written. Null when the file cannot be made.
    static std::shared_ptr<CKeptPicture> Keep(const QImage &picture, const QString &folder);
    // Removes the file once it is written, on a worker.
    ~CKeptPicture();
    CKeptPicture(const CKeptPicture &) = delete;
    CKeptPicture &operator=(const CKeptPicture &) = delete;

    QSize Size() const { return m_size; }
    // Whether picture is the kept one, or the last one read back, and its pixels untouched since:
    // it need not be read again.
    bool Holds(const QImage &picture) const { return picture.cacheKey() == m_held; }
    // The picture as it was kept; waits for the writing. Null when it could not be written or read.
    // Any thread.
    QImage Read() const;

private:
    CKeptPicture(QString path, QSize size, qint64 held);

    QString m_path;
    QSize m_size;
    QFuture<bool> m_written;
    mutable std::atomic<qint64> m_held;
};

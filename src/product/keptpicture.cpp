#include "keptpicture.h"

#include "support/backgroundpool.h"

#include <QColorSpace>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr quint32 kMagic = 0x4C4D4B50; // the file's first bytes, to tell it from anything else
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

// What the picture carries beside its pixels: a JPEG made from it writes these too.
void writeHeader(QDataStream &out, const QImage &picture)
{
    out << kMagic << kVersion << qint32(picture.width()) << qint32(picture.height()) << qint32(picture.format())
        << qint64(picture.bytesPerLine()) << qint32(picture.dotsPerMeterX()) << qint32(picture.dotsPerMeterY())
        << picture.offset() << picture.colorSpace().iccProfile();
    const QStringList keys = picture.textKeys();
    out << qint32(keys.size());
    for (const QString &key : keys)
        out << key << picture.text(key);
}

bool writePicture(const QString &path, const QImage &picture)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    writeHeader(out, picture);
    const qint64 bytes = picture.sizeInBytes();
    return out.status() == QDataStream::Ok
        && file.write(reinterpret_cast<const char *>(picture.constBits()), bytes) == bytes;
}

QImage readPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 format = 0;
    qint64 bytesPerLine = 0;
    qint32 dpmX = 0;
    qint32 dpmY = 0;
    QPoint offset;
    QByteArray icc;
    qint32 texts = 0;
    in >> magic >> version >> width >> height >> format >> bytesPerLine >> dpmX >> dpmY >> offset >> icc >> texts;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || format <= QImage::Format_Invalid
        || format >= QImage::NImageFormats)
        return {};
    QImage picture(width, height, QImage::Format(format));
    if (picture.isNull() || picture.bytesPerLine() != bytesPerLine)
        return {};
    picture.setDotsPerMeterX(dpmX);
    picture.setDotsPerMeterY(dpmY);
    picture.setOffset(offset);
    if (!icc.isEmpty())
        picture.setColorSpace(QColorSpace::fromIccProfile(icc));
    for (qint32 i = 0; i < texts && in.status() == QDataStream::Ok; ++i) {
        QString key;
        QString text;
        in >> key >> text;
        picture.setText(key, text);
    }
    const qint64 bytes = picture.sizeInBytes();
    if (in.status() != QDataStream::Ok || file.read(reinterpret_cast<char *>(picture.bits()), bytes) != bytes)
        return {};
    return picture;
}

} // namespace

std::shared_ptr<CKeptPicture> CKeptPicture::Keep(const QImage &picture, const QString &folder)
{
    const QString name = QStringLiteral("before-%1.pic").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString path = QDir(folder).filePath(name);
    // The file is there from the start, so the folder shows every kept picture at once; the pixels
    // follow from a worker. A plain write: the file only has to outlive the product's session.
    QFile file(path);
    if (picture.isNull() || !file.open(QIODevice::WriteOnly))
        return {};
    file.close();
    std::shared_ptr<CKeptPicture> kept(new CKeptPicture(path, picture.size(), picture.cacheKey()));
    kept->m_written = QtConcurrent::run(&BackgroundPool(), [path, picture] { return writePicture(path, picture); });
    return kept;
}

CKeptPicture::CKeptPicture(QString path, QSize size, qint64 held)
    : m_path(std::move(path))
    , m_size(size)
    , m_held(held)
{ }

CKeptPicture::~CKeptPicture()
{
    // Freeing the blocks of a large file takes a while: it goes once written, away from the caller.
    BackgroundPool().start([written = m_written, path = m_path]() mutable {
        written.waitForFinished();
        QFile::remove(path);
    });
}

QImage CKeptPicture::Read() const
{
    if (!m_written.result())
        return {};
    QImage picture = readPicture(m_path);
    if (!picture.isNull())
        m_held = picture.cacheKey();
    return picture;
}

#include "skin/pictures.h"

#include "support/imageservices.h"

#include <QPixmap>

// The pictures are compiled into this static library; naming their initializer here makes every
// program that loads a picture link them, whether or not it lists the resources itself.
static void registerPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace Pictures {

namespace {

QString folderOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return QStringLiteral("bitmap");
    case PictureKind::Png:
        return QStringLiteral("png");
    case PictureKind::Cursor:
        return QStringLiteral("cursor");
    }
    return {};
}

} // namespace

QString relativePath(PictureId id)
{
    return QStringLiteral("skin/%1/%2.png").arg(folderOf(id.kind)).arg(id.number);
}

QString path(PictureId id)
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/") + relativePath(id);
}

std::optional<QImage> load(PictureId id)
{
    return ImageServices::loadPicture(path(id));
}

QPixmap loadPixmap(PictureId id)
{
    const std::optional<QImage> picture = load(id);
    return picture ? QPixmap::fromImage(*picture) : QPixmap();
}

std::optional<QCursor> loadCursor(PictureId id)
{
    const std::optional<QImage> picture = load(id);
    if (!picture)
        return std::nullopt;
    bool hasX = false;
    bool hasY = false;
    const int x = picture->text(QString::fromLatin1(kHotSpotX)).toInt(&hasX);
    const int y = picture->text(QString::fromLatin1(kHotSpotY)).toInt(&hasY);
    if (!hasX || !hasY)
        return QCursor(QPixmap::fromImage(*picture));
    return QCursor(QPixmap::fromImage(*picture), x, y);
}

} // namespace Pictures

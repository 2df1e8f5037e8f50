#pragma once

#include "photos.h"
#include "product/openproduct.h"
#include "scale/screenscale.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// The editing session a crash test plays, shared by the session that is killed, the one that saves
// without a crash, and the test that recovers and compares them.
namespace EditingScript {

// The photographs' names; none begins with the product's identifier, so the package files of the
// work folder are told from the working copies by name.
inline QStringList PhotoNames()
{
    return {QStringLiteral("front.jpg"), QStringLiteral("side.jpg"), QStringLiteral("back.jpg")};
}

inline bool WritePhotos(const QString &folder)
{
    for (const QString &name : PhotoNames()) {
        if (!WritePhoto(QDir(folder).filePath(name), 1600, 1200))
            return false;
    }
    return true;
}

inline const QString kItemId = QStringLiteral("7001");

// Details with what only the journal keeps: CR LF line ends, the HTML description, a category's name.
inline ProductHeader Details()
{
    ProductHeader header;
    header.title = QStringLiteral("가죽 토트백");
    header.itemID = kItemId;
    header.explanation = QStringLiteral("소가죽\r\n수작업");
    header.htmlText = QStringLiteral("<p>소가죽<br>수작업</p>\n");
    header.tag = QStringLiteral("가방,가죽");
    header.categories.Add({QStringLiteral("토트백"), QStringLiteral("패션|가방|토트백"), QStringLiteral("12"), 1});
    return header;
}

inline Measurement FirstMeasurement()
{
    return *Measurement::FromLine(QLineF(200, 600, 1400, 600), 12, TrueSize::LengthUnit::Inches);
}

// A fixed screen, so that both sessions downscale alike whatever monitor they ran on.
inline const TrueSize::ScreenScale kSaveScale {3.5, 3.5};

// Copies the files a save wrote into the work folder (they are named after the product) to folder.
inline bool CopyPackageFiles(const COpenProduct &product, const QString &folder)
{
    const QDir work(product.WorkFolder());
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &name : work.entryList({kItemId + QLatin1Char('*')}, QDir::Files)) {
        if (!QFile::copy(work.filePath(name), QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

} // namespace EditingScript

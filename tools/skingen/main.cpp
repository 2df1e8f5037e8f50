// Draws every picture of the program from the picture table and writes them, with the resource
// list, into a resources folder:  lm_skingen <resources folder>
#include "appicon.h"
#include "backgrounds.h"
#include "chrome.h"
#include "figures.h"
#include "palette.h"
#include "picturetable.h"
#include "strips.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// The program's window icon, in the resource list beside the picture table.
const QString kWindowIcon = QStringLiteral("icons/lumetra.png");

// Strips are taken out before the switch, so no case lists their styles. The default sends what is
// left, such as HeaderLabel, the card pictures and the cursors, to Figures::draw; a style added to
// the enum without a case of its own lands there silently.
QImage drawPicture(const PictureRow &row)
{
    if (isButtonStrip(row.style))
        return drawButtonStrip(row);
    switch (row.style) {
    case Style::FlatPrimary:
    case Style::FlatSecondary:
        return drawFlatButton(row);
    case Style::PopupFrame:
    case Style::MainFrame:
        return Chrome::drawFramePiece(row);
    case Style::SheetHeader:
        return Chrome::drawSheetHeader(row);
    case Style::SliderThumb:
    case Style::SliderTrack:
    case Style::FilledSliderTrack:
    case Style::ZoomThumb:
    case Style::ZoomTrack:
        return Chrome::drawSliderPart(row);
    case Style::LoginBackground:
    case Style::EffectBackground:
    case Style::PropertyBackground:
    case Style::MonitorBackground:
    case Style::ShareBackground:
    case Style::TitledBackground:
    case Style::CommentOverlay:
    case Style::OrderHint:
        return Backgrounds::draw(row);
    default:
        return Figures::draw(row);
    }
}

// A strip's row gives the size of one state, so its file is four times as high: the 56 by 26 OK
// button becomes 56 by 104.
QSize fileSize(const PictureRow &row)
{
    return isButtonStrip(row.style) ? QSize(row.size.width(), row.size.height() * 4) : row.size;
}

// The table must name every picture of the program once, and nothing else.
bool tableMatchesCatalogue()
{
    const std::vector<PictureRow> &table = pictureTable();
    bool ok = table.size() == Pictures::kAll.size();
    for (PictureId id : Pictures::kAll) {
        // With equal sizes and one row for each distinct catalogue id, no row is left over for an
        // id outside the catalogue. The loop goes on after a mismatch, so one run reports them
        // all.
        const auto rows = std::count_if(table.begin(), table.end(), [id](const PictureRow &s) { return s.id == id; });
        if (rows != 1) {
            std::fprintf(
                stderr, "picture %s has %d rows in the table\n", qPrintable(Pictures::relativePath(id)), int(rows));
            ok = false;
        }
    }
    return ok;
}

bool writeImage(const QString &path, const QImage &image)
{
    QDir().mkpath(QFileInfo(path).path());
    // The data goes to a temporary file that replaces the old one only at commit. If open or save
    // fails, the && chain skips the commit and the old file stays as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

bool writePicture(const QDir &folder, const PictureRow &row)
{
    const QImage picture = drawPicture(row);
    const QString relative = Pictures::relativePath(row.id);
    if (picture.size() != fileSize(row)) {
        std::fprintf(stderr, "%s: drawn at the wrong size\n", qPrintable(relative));
        return false;
    }
    return writeImage(folder.filePath(relative), picture);
}

// The window icon, and the icon theme's sizes that the install puts beside the desktop entry.
bool writeIcons(const QDir &folder)
{
    bool ok = writeImage(folder.filePath(kWindowIcon), AppIcon::draw(AppIcon::kWindowSize));
    for (int size : AppIcon::kSizes) {
        // Once one write fails, ok stays false and && skips drawing and writing the later sizes.
        // The single arg fills both %1 marks, so a size of 48 would give 48x48 in the path.
        ok = ok
            && writeImage(
                folder.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/lumetra.png").arg(size)), AppIcon::draw(size));
    }
    return ok;
}

bool writeResourceList(const QDir &folder)
{
    // The window icon has no catalogue id, so it is put in by hand; the hicolor icons stay out of
    // the list.
    QStringList entries = {kWindowIcon};
    for (PictureId id : Pictures::kAll)
        entries << Pictures::relativePath(id);
    QSaveFile file(folder.filePath(QStringLiteral("resources.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n";
    for (const QString &entry : entries)
        out << "        <file>" << entry << "</file>\n";
    out << "    </qresource>\n</RCC>\n";
    // The stream keeps text in its own buffer, which must reach the file before commit closes it.
    out.flush();
    return file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform plugin is chosen while QGuiApplication is built, so the variable has to be set
    // first. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt takes the options it knows out of argc and argv while building the application, so the
    // arguments are counted afterwards.
    if (argc != 2) {
        std::fprintf(stderr, "usage: lm_skingen <resources folder>\n");
        return 2;
    }
    // The font database needs the application object. Without this family Qt would substitute
    // another, and the lettering would change shape and width.
    if (!QFontDatabase::families().contains(QString::fromLatin1(Palette::kFamily))) {
        std::fprintf(stderr, "the font %s is not installed (fonts-nanum)\n", Palette::kFamily);
        return 1;
    }
    // This runs before the old skin folder is removed, so a faulty table leaves the earlier
    // pictures in place.
    if (!tableMatchesCatalogue())
        return 1;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The skin folder holds only generated pictures: start it afresh so no dropped picture lingers.
    QDir(folder.filePath(QStringLiteral("skin"))).removeRecursively();
    for (const PictureRow &row : pictureTable()) {
        if (!writePicture(folder, row)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Pictures::relativePath(row.id)));
            return 1;
        }
    }
    if (!writeIcons(folder)) {
        std::fprintf(stderr, "cannot write the program's icon\n");
        return 1;
    }
    if (!writeResourceList(folder)) {
        std::fprintf(stderr, "cannot write the resource list\n");
        return 1;
    }
    std::printf("%d pictures written to %s\n", int(pictureTable().size()), qPrintable(folder.absolutePath()));
    return 0;
}

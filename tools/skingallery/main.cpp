// Shows every picture of the program with its number, and stills of the skinned windows:
//   lm_skingallery [--grab pictures.png] [--controls controls.png]
#include "dialogmocks.h"
#include "mainwindowmock.h"
#include "picturesheet.h"
#include "support/koreanfonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>

namespace {

constexpr int kSheetWidth = 1400;
// Serves as the outer margin, as the space between stills and as the height of the caption line.
constexpr int kGap = 24;

struct Still
{
    const char *caption;
    QImage image;
};

// The windows laid out in rows on a neutral background, each with its name above it.
QImage ControlSheet()
{
    MainWindowMock main;
    main.show();
    const std::vector<std::vector<Still>> rows = {
        {{"main window", main.grab().toImage()}},
        {{"measurement sheet header", DialogMocks::MeasureSheetHeader()}},
        {{"login", DialogMocks::Login()}, {"effect", DialogMocks::Effect()},
            {"length (frame pieces)", DialogMocks::LengthDialog()}, {"comment editor", DialogMocks::CommentEditor()}},
        {{"monitor size", DialogMocks::MonitorDialog()}, {"property panel", DialogMocks::PropertyPanel()},
            {"magnifier", DialogMocks::Magnifier()}},
    };
    // The first pass only measures, because the image needs its size before anything can be drawn.
    // A row takes its tallest still plus two gaps, one for the caption and one below: with a main
    // window 640 high at y 24, the next row starts at 24 + 640 + 48 = 712. The second pass must
    // add up the same way, or stills would fall off the sheet.
    int width = 0;
    int height = kGap;
    for (const auto &row : rows) {
        int rowWidth = kGap;
        int rowHeight = 0;
        for (const Still &still : row) {
            rowWidth += still.image.width() + kGap;
            rowHeight = qMax(rowHeight, still.image.height());
        }
        width = qMax(width, rowWidth);
        height += rowHeight + 2 * kGap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0xD5, 0xD9, 0xE0));
    QPainter p(&sheet);
    int y = kGap;
    for (const auto &row : rows) {
        int x = kGap;
        int rowHeight = 0;
        for (const Still &still : row) {
            p.setPen(QColor(0x40, 0x46, 0x50));
            p.drawText(QRect(x, y, still.image.width(), kGap), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromLatin1(still.caption));
            p.drawImage(x, y + kGap, still.image);
            x += still.image.width() + kGap;
            rowHeight = qMax(rowHeight, still.image.height());
        }
        y += rowHeight + 2 * kGap;
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Has to come before the widgets: PictureSheet already measures its captions with its font in
    // the constructor.
    KoreanFonts::installSubstitutes();
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption grab(
        QStringLiteral("grab"), QStringLiteral("Save the picture sheet as PNG and quit."), QStringLiteral("file"));
    const QCommandLineOption controls(QStringLiteral("controls"),
        QStringLiteral("Save stills of the skinned windows as PNG and quit."), QStringLiteral("file"));
    options.addOptions({grab, controls});
    // Ends the program itself on --help or on an unknown option.
    options.process(app);

    PictureSheet sheet(kSheetWidth);
    if (options.isSet(grab) || options.isSet(controls)) {
        // Each save stands to the left of "&& saved", so a failed first file does not keep the
        // second from being written; either failure makes the exit code 1.
        bool saved = true;
        if (options.isSet(grab))
            saved = sheet.grab().save(options.value(grab), "PNG") && saved;
        if (options.isSet(controls))
            saved = ControlSheet().save(options.value(controls), "PNG") && saved;
        return saved ? 0 : 1;
    }
    auto *pictures = new QScrollArea;
    // This makes the scroll area the owner of the sheet. The takeWidget() at the end must undo it
    // before view is destroyed with its tabs, or a stack object would be deleted.
    pictures->setWidget(&sheet);
    auto *windows = new QScrollArea;
    auto *still = new QLabel;
    // The pixmap is set before setWidget(), because the scroll area then sizes the label to its
    // size hint.
    still->setPixmap(QPixmap::fromImage(ControlSheet()));
    windows->setWidget(still);
    QTabWidget view;
    view.setWindowTitle(QStringLiteral("Lumetra artwork"));
    view.addTab(pictures, QStringLiteral("Pictures"));
    view.addTab(windows, QStringLiteral("Windows"));
    view.resize(kSheetWidth + 40, 900);
    view.show();
    const int result = app.exec();
    pictures->takeWidget(); // the sheet lives on the stack
    return result;
}

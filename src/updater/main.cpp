/*
 * Sets up fonts and Qt's Korean texts before any window exists, then hands control to the updater,
 * whose result becomes the exit code.
 */
#include "support/koreanfonts.h"
#include "updater/obupdateapp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    KoreanFonts::installSubstitutes();
    QApplication::setApplicationName(QStringLiteral("LmUpdate"));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Drops the program's own path, so a version file address comes first.
    CObUpdateApp updater(CObUpdateApp::BuiltIn(QApplication::arguments().mid(1)));
    return updater.Run();
}

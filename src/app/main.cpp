#include "app/lmeditorapp.h"
#include "support/koreanfonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LmEditor"));
    KoreanFonts::installSubstitutes();
    // The program speaks Korean; Qt's own windows (the file dialog, standard buttons) do as well.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    CLmEditorApp editor(CLmEditorApp::BuiltIn());
    return editor.Run();
}

#include "app/lmeditorapp.h"
#include "support/koreanfonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LmEditor"));
    KoreanFonts::installSubstitutes();
    CLmEditorApp editor(CLmEditorApp::BuiltIn());
    return editor.Run();
}

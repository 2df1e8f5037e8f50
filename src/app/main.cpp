#include "support/koreanfonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    KoreanFonts::installSubstitutes();
    QApplication::setApplicationName(QStringLiteral("LmEditor"));
    return 0;
}

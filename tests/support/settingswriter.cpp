// Writes count values named prefix0, prefix1, ... into the editor's settings key, one write each,
// as a second program running beside the editor would.
#include "support/lmreg.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    CLmReg reg;
    if (!reg.OpenAppKey())
        return 1;
    const int count = args[2].toInt();
    for (int i = 0; i < count; ++i) {
        if (!reg.WriteNumber(args[1] + QString::number(i), i))
            return 1;
    }
    return 0;
}

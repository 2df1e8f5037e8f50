// Changes a program folder as an updater or a starting program does, holding the folder's update
// lock, and is killed just before its change number N on disk (counted from 1; 0: never): what a
// seller's machine sees when the program is killed at that moment.
//   lm_interruptedinstall <program folder> <archive> <N>     installs the archive over the folder
//   lm_interruptedinstall <program folder> --recover <N>    settles what a killed update left
// Prints the number of changes made; exits 0 when the work succeeded, 1 when it failed, 2 on a
// wrong call, 3 without the lock.
#include "support/updatelock.h"
#include "support/updateplacement.h"
#include "updater/updateinstaller.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool numeric = false;
    const int killAt = arguments.value(3).toInt(&numeric);
    if (arguments.size() != 4 || !numeric)
        return 2;
    const QString folder = arguments[1];
    const CUpdateLock lock(folder);
    if (!lock.IsHeld())
        return 3;
    int changes = 0;
    const auto beforeEachChange = [&changes, killAt] {
        if (++changes == killAt)
            std::raise(SIGKILL);
    };
    bool done = false;
    if (arguments[2] == QLatin1String("--recover")) {
        done = CUpdatePlacement::Recover(folder, beforeEachChange) != CUpdatePlacement::Recovery::Failed;
    } else {
        CUpdateInstaller installer(folder);
        installer.SetBeforeEachChange(beforeEachChange);
        done = installer.Install(arguments[2]);
    }
    std::printf("%d\n", changes);
    return done ? 0 : 1;
}

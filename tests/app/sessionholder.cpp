// An editor's session and nothing else, held until the process is killed, as by an editor that
// crashes with its work in hand. Arguments: the sessions folder, then "journal" to leave edits that
// were never saved. Prints the session folder once it holds it.
#include "support/editorsession.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    CEditorSession session(QString::fromLocal8Bit(argv[1]));
    if (!session.Start())
        return 1;
    if (argc > 2 && qstrcmp(argv[2], "journal") == 0) {
        QFile journal(session.Folder() + QLatin1Char('/') + QLatin1String(CEditorSession::kJournal));
        if (!journal.open(QIODevice::WriteOnly))
            return 1;
    }
    std::printf("%s\n", qPrintable(session.Folder()));
    std::fflush(stdout);
    for (;;)
        pause();
}

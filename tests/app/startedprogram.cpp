/*
 * Puts the recorder at a program's path and polls for the record it leaves beside itself.
 */
#include "startedprogram.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace StartedProgram {

bool Install(const QString &path)
{
    // QFile::copy does not overwrite, so an earlier file has to go first.
    QFile::remove(path);
    return QFile::copy(QStringLiteral(LUMETRA_ARG_RECORDER), path);
}

std::optional<QStringList> WaitForArguments(const QString &path, int timeoutMs)
{
    QFile record(path + QStringLiteral(".args"));
    const QDeadlineTimer deadline(timeoutMs);
    while (!record.exists()) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(10);
    }
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Two arguments split into three parts, the last one empty; an empty record gives a single
    // empty part and so an empty list.
    QStringList arguments = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    arguments.removeLast(); // every argument ends with a line break
    return arguments;
}

} // namespace StartedProgram

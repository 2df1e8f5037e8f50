#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

// What the benchmarks read of the machine and of their own process, from /proc.

// The machines are shared: how busy this one was puts the figures in their light.
inline QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
}

// A line of /proc/self/status in kB ("VmHWM": the peak resident memory, "VmRSS": now).
inline long statusKb(const QByteArray &key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// From here on the peak counts from the memory in use now.
inline void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (!file.open(QIODevice::WriteOnly) || file.write("5") != 1)
        qFatal("cannot reset the peak memory (/proc/self/clear_refs)");
}

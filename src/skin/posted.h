#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

// Runs f on a later turn of the event loop of context's thread, the way a posted window message
// arrives after the sender's handler has finished. Dropped if context is destroyed first.
template<typename F> void Post(QObject *context, F &&f)
{
    QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::QueuedConnection);
}

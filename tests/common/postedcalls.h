#pragma once

#include <QObject>
#include <QTest>

// Lets every call posted to this thread so far arrive: a call posted now is delivered after them,
// as posted calls keep their order. A check that follows sees what they did, or that they did
// nothing, without guessing at a time to wait.
inline void LetPostedCallsArrive()
{
    bool arrived = false;
    QObject context;
    const auto arrive = [&arrived] { arrived = true; };
    QMetaObject::invokeMethod(&context, arrive, Qt::QueuedConnection);
    QTRY_VERIFY(arrived);
}

#pragma once

#include <QTest>

// Checks inside a set-up helper that returns whether it got there: a failed check is the test's
// failure, and the helper returns false at once, so the test, which calls it as QVERIFY(helper()),
// stops there instead of running on over a set-up that was never made.
#define SETUP_VERIFY(statement)                                                                                        \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__))                         \
            return false;                                                                                              \
    } while (false)

#define SETUP_COMPARE(actual, expected)                                                                                \
    do {                                                                                                               \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))                                \
            return false;                                                                                              \
    } while (false)

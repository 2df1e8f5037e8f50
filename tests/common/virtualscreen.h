#pragma once

#include <QApplication>
#include <QTest>

// Runs a QtTest object on the offscreen platform with one virtual screen described by a fixture
// (tests/fixtures/screens), so windows that cover a monitor or follow its resolution meet a screen
// of known size. The platform reads the description when the application object is made.
#define LUMETRA_TEST_MAIN_ON_SCREEN(TestObject, screenFixture)                                                         \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LUMETRA_FIXTURES "/screens/" screenFixture);                \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "mainwindowfixture.h"
#include "skin/obimgbutton.h"
#include "testenvironment.h"
#include "virtualscreen.h"

#include <QScreen>
#include <QTest>

// The main window on a Full HD monitor at the desktop scalings a seller may have (the test runs once
// for each, as QT_SCALE_FACTOR): it fits the screen's free area, its caption buttons on the screen.
class TestMainWindowFits final : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheScreenWithItsButtonsOnIt();
};

void TestMainWindowFits::fitsTheScreenWithItsButtonsOnIt()
{
    TestEnvironment env;
    MainWindowFixture window(env.path(QStringLiteral("work")));
    CMainDlg &main = window.Main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QRect room = main.screen()->availableGeometry();
    QVERIFY2(room.contains(main.frameGeometry()),
        qPrintable(QStringLiteral("window %1,%2 %3x%4 on a room of %5x%6")
                       .arg(main.x())
                       .arg(main.y())
                       .arg(main.width())
                       .arg(main.height())
                       .arg(room.width())
                       .arg(room.height())));
    for (const int id : {IdClose, IdMinimize, IdMaximize, IdSettings, IdLogout}) {
        const CObImgButton *button = main.GetButton(id);
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(room.contains(onScreen), qPrintable(button->accessibleName()));
    }
    if (room.width() >= 1280 && room.height() >= 768)
        QCOMPARE(main.size(), QSize(1280, 768)); // its own size wherever it fits
}

LUMETRA_TEST_MAIN_ON_SCREEN(TestMainWindowFits, "fullhd.json")
#include "tst_mainwindowfits.moc"

/*
 * Pins the main window's layout to fixed numbers. The layout functions get a window size, button
 * widths or a page number, and their results are compared with the expected ones; a _data slot
 * fills the rows that Qt Test feeds one by one to the slot it is named after. The last test walks
 * the button table itself, so that table and top row agree on which buttons have no place of their
 * own.
 */
#include "editor/mainbuttons.h"
#include "editor/mainlayout.h"

#include <QTest>

#include <set>

using namespace MainLayout;

class TestMainLayout final : public QObject
{
    Q_OBJECT

private slots:
    void topRowFromTheRight();
    void canvasAndSheetAreas_data();
    void canvasAndSheetAreas();
    void pageIndicator_data();
    void pageIndicator();
    void buttonTable();
};

void TestMainLayout::topRowFromTheRight()
{
    // Close, maximize, minimize, settings, share, preview, logout.
    const auto at = TopRowPositions(1280, {30, 30, 30, 84, 72, 84, 84});
    // Each x is the left edge of the button before, less a gap and the button's own width: 1244,
    // 1213, 1182, then 1182 - 13 - 84 = 1085, 1010, 923 and 836.
    QCOMPARE(at[0], QPoint(1280 - 6 - 30, 6));
    QCOMPARE(at[1], QPoint(at[0].x() - 1 - 30, 6));
    QCOMPARE(at[2], QPoint(at[1].x() - 1 - 30, 6));
    QCOMPARE(at[3], QPoint(at[2].x() - 13 - 84, 6));
    QCOMPARE(at[4], QPoint(at[3].x() - 3 - 72, 6));
    QCOMPARE(at[5], QPoint(at[4].x() - 3 - 84, 6));
    QCOMPARE(at[6], QPoint(at[5].x() - 3 - 84, 6));
}

void TestMainLayout::canvasAndSheetAreas_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("canvas");
    QTest::addColumn<QRect>("sheet");

    // Both areas keep 7 free at either side and 22 at the bottom: 1280 - 14 = 1266, and 143 + 603
    // = 36 + 710 = 746 = 768 - 22.
    QTest::newRow("start") << QSize(1280, 768) << QRect(7, 143, 1266, 603) << QRect(7, 36, 1266, 710);
    QTest::newRow("smallest") << QSize(950, 600) << QRect(7, 143, 936, 435) << QRect(7, 36, 936, 542);
}

void TestMainLayout::canvasAndSheetAreas()
{
    QFETCH(QSize, client);
    QFETCH(QRect, canvas);
    QFETCH(QRect, sheet);
    QCOMPARE(CanvasRect(client), canvas);
    QCOMPARE(SheetRect(client), sheet);
}

void TestMainLayout::pageIndicator_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    // The page counts from 0 but shows from 1, so -1 for no page comes out as 0.
    QTest::newRow("second of three") << 1 << 3 << QStringLiteral("2 / 3");
    QTest::newRow("none of three") << -1 << 3 << QStringLiteral("0 / 3");
    QTest::newRow("no product") << -1 << 0 << QStringLiteral("0 / 0");
}

void TestMainLayout::pageIndicator()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(PageIndicatorText(current, count), text);
}

void TestMainLayout::buttonTable()
{
    std::set<int> ids;
    for (const MainButton &button : MainButtons::kTable) {
        // insert() gives false for an id already in the set, so a repeated id fails here and is
        // printed.
        QVERIFY2(ids.insert(button.id).second, qPrintable(QString::number(button.id)));
        QVERIFY(!button.caption.isEmpty());
        // The top row is placed by the layout and stays when a sheet shows; every other button has
        // its own place and hides under a sheet.
        const bool topRow = std::any_of(MainButtons::kTopRow.begin(), MainButtons::kTopRow.end(),
            [&](const MainButtons::TopRowSlot &slot) { return slot.id == button.id; });
        QCOMPARE(!button.at.has_value(), topRow);
        QCOMPARE(button.underSheet, !topRow);
    }
    QCOMPARE(MainButtons::Find(IdText)->at, QPoint(760, 39));
    QCOMPARE(MainButtons::Find(IdNewProduct)->caption, u"새파일");
    // An id with no row gives null.
    QVERIFY(!MainButtons::Find(2001));
}

QTEST_APPLESS_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"

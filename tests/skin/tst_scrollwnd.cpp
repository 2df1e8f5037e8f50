/*
 * Checks CObScrollWnd through a subclass that paints a known red stripe: which page and line steps
 * it works out, when its scroll bars show, how far wheel and page actions move it, and which part
 * of the contents reaches the screen. Each test builds its own window. Those that look at bars,
 * scrolling or pixels first size it to 300 x 300, show it and wait for exposure, because their
 * results depend on a real layout.
 */
#include "skin/obscrollwnd.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// Contents with a red band from y 500 to 520; white elsewhere.
class Striped final : public CObScrollWnd
{
public:
    using CObScrollWnd::CObScrollWnd;

protected:
    void OnDraw(QPainter &painter) override
    {
        painter.fillRect(QRect(QPoint(0, 0), GetTotalSize()), Qt::white);
        painter.fillRect(0, 500, GetTotalSize().width(), 20, Qt::red);
    }
};

// Qt counts 120 per notch and a negative angle scrolls down, so positive notches move towards the
// end. sendEvent() runs the handler before it returns, so the new position can be read at once.
void wheel(QWidget *target, int notches)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, target->mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestScrollWnd final : public QObject
{
    Q_OBJECT

private slots:
    void pageAndLineDefaults_data();
    void pageAndLineDefaults();
    void scrollBarsOnlyWhenNeeded();
    void wheelAndPageScroll();
    void drawsTheScrolledPart();
};

void TestScrollWnd::pageAndLineDefaults_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("line");
    QTest::addColumn<QSize>("expectedPage");
    QTest::addColumn<QSize>("expectedLine");
    // A missing page size becomes a tenth of the total and a missing line size a tenth of the
    // page: 1000 x 2000 gives 100 x 200, then 10 x 20.
    QTest::newRow("both derived") << QSize() << QSize() << QSize(100, 200) << QSize(10, 20);
    QTest::newRow("line from the given page") << QSize(300, 500) << QSize() << QSize(300, 500) << QSize(30, 50);
    QTest::newRow("both given") << QSize(300, 500) << QSize(7, 9) << QSize(300, 500) << QSize(7, 9);
}

void TestScrollWnd::pageAndLineDefaults()
{
    QFETCH(QSize, page);
    QFETCH(QSize, line);
    QFETCH(QSize, expectedPage);
    QFETCH(QSize, expectedLine);
    Striped window;
    window.SetScrollSizes({1000, 2000}, page, line);
    QCOMPARE(window.GetPageSize(), expectedPage);
    QCOMPARE(window.GetLineSize(), expectedLine);
    QCOMPARE(window.verticalScrollBar()->pageStep(), expectedPage.height());
    QCOMPARE(window.verticalScrollBar()->singleStep(), expectedLine.height());
}

void TestScrollWnd::scrollBarsOnlyWhenNeeded()
{
    Striped window;
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SetScrollSizes({200, 250});
    QVERIFY(!window.verticalScrollBar()->isVisible());
    QVERIFY(!window.horizontalScrollBar()->isVisible());
    window.SetScrollSizes({200, 2000});
    // The bar may appear only in a later layout pass, hence the retry.
    QTRY_VERIFY(window.verticalScrollBar()->isVisible());
    QVERIFY(!window.horizontalScrollBar()->isVisible());
}

void TestScrollWnd::wheelAndPageScroll()
{
    Striped window;
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SetScrollSizes({200, 2000});
    // Overrides the desktop's setting, on which the 3 * 20 below depends.
    QApplication::setWheelScrollLines(3);
    wheel(window.viewport(), 1);
    QCOMPARE(window.GetScrollPosition().y(), 3 * 20);
    window.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(window.GetScrollPosition().y(), 60 + 200);
}

void TestScrollWnd::drawsTheScrolledPart()
{
    Striped window;
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SetScrollSizes({200, 2000});
    QCOMPARE(window.viewport()->grab().toImage().pixelColor(10, 10), QColor(Qt::white));
    // Row 500 of the contents lands at y 500 - 495 = 5, so the 20 red rows cover y 5 to 24.
    window.ScrollToPosition({0, 495});
    const QImage shot = window.viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(10, 4), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(10, 5), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(10, 24), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(10, 25), QColor(Qt::white));
}

QTEST_MAIN(TestScrollWnd)
#include "tst_scrollwnd.moc"

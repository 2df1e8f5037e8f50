/*
 * Checks the rules that the publishing dialogs rest on by calling them directly, without creating
 * a window. Most tests are tables: a function ending in _data lists inputs with expected results,
 * and the function of the same name without the suffix runs once per row. Optional results are
 * turned into a value that cannot be a real one, so that "nothing" can stand in a table. Only the
 * save defaults depend on stored state, which that test writes before it reads.
 */
#include "dialogs/categorychoice.h"
#include "dialogs/openitemsort.h"
#include "dialogs/pagenavigation.h"
#include "dialogs/saveoptions.h"
#include "dialogs/sharesnippets.h"
#include "support/categoryarray.h"
#include "support/lmreg.h"
#include "testenvironment.h"

#include <QTest>

using PageNavigation::Arrow;

namespace {

// ButtonPage() has no value for a button that is not shown, so the result lists just the visible
// pages from left to right.
QList<int> buttonPages(int current, int lastPage)
{
    QList<int> pages;
    for (int index = 0; index < PageNavigation::kButtonCount; ++index) {
        if (const std::optional<int> page = PageNavigation::ButtonPage(index, current, lastPage))
            pages << *page;
    }
    return pages;
}

// Both ends are included, and a first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> pages;
    for (int page = first; page <= last; ++page)
        pages << page;
    return pages;
}

// Sets only what the sort tests need: the two fields that are sorted on and an id to recognise the
// entry by afterwards.
COpenItem item(const QString &id, const QString &title, int totCnt)
{
    COpenItem entry;
    entry.itemId = id;
    entry.itemNm = title;
    entry.totCnt = totCnt;
    return entry;
}

// The sort tests use ids of one character, so the order can be read as a single word such as
// "bedac".
QString ids(const std::vector<COpenItem> &items)
{
    QString text;
    for (const COpenItem &entry : items)
        text += entry.itemId;
    return text;
}

// The true-size viewer for host H, item 77 and key K at 560 × 315, as a shop page receives it.
const QString kViewer77 = QStringLiteral(
    "<object width=\"560\" height=\"315\" classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" codebase=\"CAB\" "
    "id=\"77\"><param name=\"allowScriptAccess\" value=\"always\" /><param name=\"movie\" "
    "value=\"http://H/images/swf/LumetraImageViewer.swf?productID=77&viewMode=0&key=K\" /><param name=\"quality\" "
    "value=\"best\" /><param name=\"allowFullScreen\" value=\"true\"><param name=\"wmode\" value=\"transparent\" />"
    "<embed src=\"http://H/images/swf/LumetraImageViewer.swf?productID=77&viewMode=0&key=K&share=\"1\" "
    "width=\"560\" height=\"315\" id=\"77\" wmode=\"transparent\" allowfullscreen=\"true\" "
    "allowScriptAccess=\"always\" type=\"application/x-shockwave-flash\" pluginspage=\"PLUGIN\"></embed></object>");

// The build's Flash player addresses stand in the snippets where the expected text names CAB and PLUGIN.
QString withBuildAddresses(QString snippet)
{
    // The addresses are cut out of the template itself, so the expected text follows a change of
    // them. The numbers added below are the lengths of the search texts, 10 for codebase=" and 13
    // for pluginspage=", which puts the start just behind the opening quote.
    const QString viewer = ShareSnippets::ViewerTemplate();
    const qsizetype cabStart = viewer.indexOf(QStringLiteral("codebase=\"")) + 10;
    const QString cab = viewer.mid(cabStart, viewer.indexOf(QLatin1Char('"'), cabStart) - cabStart);
    const qsizetype pluginStart = viewer.indexOf(QStringLiteral("pluginspage=\"")) + 13;
    const QString plugin = viewer.mid(pluginStart, viewer.indexOf(QLatin1Char('"'), pluginStart) - pluginStart);
    // The replacement is case-sensitive: PLUGIN is exchanged while the attribute name pluginspage
    // stays as it is.
    return snippet.replace(QStringLiteral("CAB"), cab).replace(QStringLiteral("PLUGIN"), plugin);
}

} // namespace

// The rules behind the publishing dialogs: page buttons and navigation, sorting of a list page,
// the share snippets, the category choice and the save defaults.
class TestPublishingRules final : public QObject
{
    Q_OBJECT

private slots:
    void pageButtons_data();
    void pageButtons();
    void navigation_data();
    void navigation();
    void sortingIsStable();
    void textColumnsSortByCharacterCode();
    void viewerSnippet();
    void buttonSnippet();
    void customSize_data();
    void customSize();
    void categoryRows_data();
    void categoryRows();
    void duplicateCategoryIgnoresCase();
    void lineEnds_data();
    void lineEnds();
    void saveDefaults_data();
    void saveDefaults();
};

// Buttons show the block of ten that holds the current page, cut off at the last page. Page 10
// still belongs to 1 to 10, page 11 opens 11 to 20, and page 12 of 15 leaves five buttons.
void TestPublishingRules::pageButtons_data()
{
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("15 pages at page 12") << 15 << 12 << range(11, 15);
    QTest::newRow("25 pages at page 3") << 25 << 3 << range(1, 10);
    QTest::newRow("12 pages at page 5") << 12 << 5 << range(1, 10);
    QTest::newRow("last of a full block") << 20 << 10 << range(1, 10);
    QTest::newRow("first of a block") << 21 << 11 << range(11, 20);
    QTest::newRow("one page") << 1 << 1 << QList<int> {1};
    QTest::newRow("nothing listed") << 0 << 0 << QList<int>();
}

void TestPublishingRules::pageButtons()
{
    QFETCH(int, lastPage);
    QFETCH(int, current);
    QFETCH(QList<int>, pages);
    QCOMPARE(buttonPages(current, lastPage), pages);
}

// The steps of ten are offered by block, not by distance. From page 12 of 15 there is no later
// block, so ">>" does nothing; from page 5 of 12 there is one, and 5 + 10 = 15 is asked for
// although it lies past the end. Likewise "<<" does nothing on page 10, which is still in the
// first block.
void TestPublishingRules::navigation_data()
{
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("current");
    QTest::addColumn<Arrow>("arrow");
    QTest::addColumn<int>("target"); // 0: the arrow does nothing
    QTest::newRow("15 pages at 12: << loads page 2") << 15 << 12 << Arrow::BackTen << 2;
    QTest::newRow("15 pages at 12: no >>") << 15 << 12 << Arrow::ForwardTen << 0;
    QTest::newRow("25 pages at 3: >> loads page 13") << 25 << 3 << Arrow::ForwardTen << 13;
    QTest::newRow("12 pages at 5: >> asks for page 15") << 12 << 5 << Arrow::ForwardTen << 15;
    QTest::newRow("first block: no <<") << 25 << 10 << Arrow::BackTen << 0;
    QTest::newRow("< from page 7") << 15 << 7 << Arrow::Previous << 6;
    QTest::newRow("no < on page 1") << 15 << 1 << Arrow::Previous << 0;
    QTest::newRow("> from page 7") << 15 << 7 << Arrow::Next << 8;
    QTest::newRow("no > on the last page") << 15 << 15 << Arrow::Next << 0;
    QTest::newRow("nothing listed") << 0 << 0 << Arrow::Next << 0;
}

void TestPublishingRules::navigation()
{
    QFETCH(int, lastPage);
    QFETCH(int, current);
    QFETCH(Arrow, arrow);
    QFETCH(int, target);
    // Pages count from 1, so 0 is free to mean that the arrow has no target.
    QCOMPARE(PageNavigation::Target(arrow, current, lastPage).value_or(0), target);
}

void TestPublishingRules::sortingIsStable()
{
    const std::vector<COpenItem> page {
        item("a", "A", 3), item("b", "B", 1), item("c", "C", 3), item("d", "D", 2), item("e", "E", 1)};
    OpenItemSort sort;
    std::vector<COpenItem> sorted = page;
    sort.Click(2); // the "전체" column
    sort.Apply(sorted);
    // Counts are a 3, b 1, c 3, d 2, e 1. Ascending puts b and e first, then d, then a and c, each
    // pair in its original order.
    QCOMPARE(ids(sorted), QStringLiteral("bedac"));
    sort.Click(2);
    QVERIFY(sort.descending);
    // Sorts the already sorted list again. Equal entries must keep their order here too, so the
    // result is "acdbe" and not the reverse of "bedac".
    sort.Apply(sorted);
    QCOMPARE(ids(sorted), QStringLiteral("acdbe"));
    // Another column starts ascending again.
    sort.Click(0);
    // Click() takes the header section, here 0, while the stored column reads 1; the two must not
    // be mixed up.
    QCOMPARE(sort.column, 1);
    QVERIFY(!sort.descending);
}

void TestPublishingRules::textColumnsSortByCharacterCode()
{
    std::vector<COpenItem> page {item("1", QStringLiteral("b"), 0), item("2", QStringLiteral("탁자"), 0),
        item("3", QStringLiteral("B"), 0), item("4", QStringLiteral("a"), 0), item("5", QStringLiteral("b"), 0)};
    OpenItemSort sort;
    sort.Click(0);
    sort.Apply(page);
    // By character code B (3) comes before a (4), then both b in their given order (1, 5), and
    // Hangul last (2). A sort by language rules would not put B ahead of a.
    QCOMPARE(ids(page), QStringLiteral("34152"));
}

void TestPublishingRules::viewerSnippet()
{
    const QString viewer = ShareSnippets::Fill(
        ShareSnippets::ViewerTemplate(), QStringLiteral("H"), {560, 315}, "77", QStringLiteral("K"));
    QCOMPARE(viewer, withBuildAddresses(kViewer77));
    const QString mini = ShareSnippets::Fill(
        ShareSnippets::MiniViewerTemplate(), QStringLiteral("H"), {560, 315}, "77", QStringLiteral("K"));
    // The mini viewer may differ from the full one in viewMode only, so its expected text is
    // derived from the other snippet instead of being written out again.
    QCOMPARE(mini, QString(viewer).replace(QStringLiteral("viewMode=0"), QStringLiteral("viewMode=1")));
    // The mode stands both in the movie parameter and in the embed address, and the two have to
    // agree.
    QCOMPARE(mini.count(QStringLiteral("viewMode=1")), 2);
}

void TestPublishingRules::buttonSnippet()
{
    // Button number 2 selects the image lmi02.png, with a leading zero. The space after each
    // opening quote belongs to the compared text.
    QCOMPARE(ShareSnippets::ButtonSnippet(2, QStringLiteral("H"), QStringLiteral("77")),
        QStringLiteral("<a href=' http://H/GetProductDtlAction.olm?itemId=77' target='_blank'>"
                       "<img src=' http://H/images/lmi02.png'></a>"));
}

// The texts are as typed by the user. A size results only when both are whole numbers of at least
// 1; "12a" is not read as 12, and one bad side makes the whole size ignored.
void TestPublishingRules::customSize_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("size"); // invalid: ignored
    QTest::newRow("typed") << "700"
                           << "400" << QSize(700, 400);
    QTest::newRow("one by one") << "1"
                                << "1" << QSize(1, 1);
    QTest::newRow("zero width") << "0"
                                << "500" << QSize();
    QTest::newRow("empty height") << "500"
                                  << "" << QSize();
    QTest::newRow("negative") << "-20"
                              << "500" << QSize();
    QTest::newRow("not a number") << "12a"
                                  << "500" << QSize();
}

void TestPublishingRules::customSize()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, size);
    // A default QSize is -1 by -1, which no accepted size can equal, so it can stand for "ignored"
    // in the table.
    QCOMPARE(ShareSnippets::CustomSize(width, height).value_or(QSize()), size);
}

// A row has three cells whatever the depth of the path; missing levels become empty texts, so the
// columns of the chosen list stay aligned.
void TestPublishingRules::categoryRows_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("three levels") << "패션의류|여성의류|원피스" << QStringList {"패션의류", "여성의류", "원피스"};
    QTest::newRow("one level") << "패션의류" << QStringList {"패션의류", "", ""};
    QTest::newRow("two levels") << "패션잡화|가방" << QStringList {"패션잡화", "가방", ""};
}

void TestPublishingRules::categoryRows()
{
    QFETCH(QString, path);
    QFETCH(QStringList, row);
    QCOMPARE(CategoryChoice::RowTexts(path), row);
}

// Ids are compared without regard to case but as a whole: "ABc12" matches "abC12", while its
// beginning "abC1" does not.
void TestPublishingRules::duplicateCategoryIgnoresCase()
{
    CCategoryArray chosen;
    chosen.Add({QStringLiteral("탁자"), QStringLiteral("가구|거실가구|탁자"), QStringLiteral("abC12"), 2});
    QVERIFY(CategoryChoice::Contains(chosen, QStringLiteral("ABc12")));
    QVERIFY(!CategoryChoice::Contains(chosen, QStringLiteral("abC1")));
}

// Only an LF without a CR in front gets one. In the mixed row the first line end stays as it is
// and the second is completed; replacing each LF blindly would turn the first into CR CR LF.
void TestPublishingRules::lineEnds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("bare LF") << "a\nb\n"
                             << "a\r\nb\r\n";
    QTest::newRow("CR LF stays") << "a\r\nb"
                                 << "a\r\nb";
    QTest::newRow("mixed") << "a\r\n\nb"
                           << "a\r\n\r\nb";
    QTest::newRow("one line") << "a"
                              << "a";
}

void TestPublishingRules::lineEnds()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(CategoryChoice::ToCrLf(typed), kept);
}

// A missing sub-key and an empty one mean different things: without the sub-key the default is
// public, while a sub-key with no values leaves no type chosen.
void TestPublishingRules::saveDefaults_data()
{
    QTest::addColumn<bool>("keyPresent");
    QTest::addColumn<int>("storedType"); // 0: no value
    // 0 is a real stored value here, meaning no Facebook, so the mark for "not written" has to be
    // -1; for the type 0 is free to serve.
    QTest::addColumn<int>("storedFacebook"); // -1: no value
    QTest::addColumn<int>("publicType");
    QTest::addColumn<bool>("facebook");
    QTest::newRow("no sub-key") << false << 0 << -1 << SaveOptions::kPublic << false;
    QTest::newRow("sub-key without values") << true << 0 << -1 << SaveOptions::kNoneChosen << false;
    QTest::newRow("private, with Facebook") << true << 2 << 1 << SaveOptions::kPrivate << true;
    QTest::newRow("temporary, no Facebook") << true << 3 << 0 << SaveOptions::kTemporary << false;
}

void TestPublishingRules::saveDefaults()
{
    QFETCH(bool, keyPresent);
    QFETCH(int, storedType);
    QFETCH(int, storedFacebook);
    QFETCH(int, publicType);
    QFETCH(bool, facebook);
    TestEnvironment environment;
    // The writing store lives only inside this block, so it is gone before the defaults are read.
    if (keyPresent) {
        CLmReg store;
        QVERIFY(store.OpenKey(CLmReg::SaveOptionsKeyPath(), true));
        if (storedType != 0)
            QVERIFY(store.WriteNumber(QStringLiteral("PublicType"), storedType));
        if (storedFacebook >= 0)
            QVERIFY(store.WriteNumber(QStringLiteral("FacebookSave"), storedFacebook));
    }
    const SaveOptions options = SaveOptions::ReadDefaults();
    QCOMPARE(options.publicType, publicType);
    QCOMPARE(options.facebook, facebook);
    // Reading never creates the sub-key.
    CLmReg store;
    // Has to come after ReadDefaults(): in the row without a sub-key it must still be missing, and
    // in the others it must still be there.
    QCOMPARE(store.OpenSaveOptionsKey(), keyPresent);
}

// Runs without a GUI application object, which is enough because nothing here creates a widget; a
// test that does would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPublishingRules)
#include "tst_publishingrules.moc"

/*
 * Drives the dialog for opening a product against a small HTTP service that makes up numbered
 * products and records each request. Tests can thus compare both what the dialog shows and which
 * pages, search texts and filters it asked for. The usual order is to start the service, call
 * open(), wait for the first search that the dialog sends by itself, and then click. Two tests do
 * without the made-up list: one opens the dialog on an address where no service is expected, the
 * other uses the reference service with a new seller.
 */
#include "dialogs/openfiledlg.h"
#include "dialogs/pagenobutton.h"
#include "localhttpserver.h"
#include "modalplayer.h"
#include "referenceservice.h"
#include "service/serviceapi.h"
#include "skin/obimgbutton.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <mutex>

namespace {

// Has to agree with the pageSize element that answer() writes as a literal 15.
constexpr int kPageSize = 15;

// A product list service for one seller with any number of products, answering as the real one
// does, and remembering what it was asked.
class ListService final
{
public:
    // The count function maps a product number to that product's own totCnt; by default each
    // product gets 1. Only the sorting test passes its own.
    explicit ListService(
        int products, std::function<int(int)> count = [](int) { return 1; })
        : m_products(products)
        , m_count(std::move(count))
    {
        // The handler is registered here, so it is in place before start(). It captures this, so
        // the object has to stay where it is; the mutex member already rules out copying and
        // moving.
        m_server.server().Get(
            "/CommonGetItemListAction.olm", [this](const httplib::Request &req, httplib::Response &res) {
                // The parameter is required: stoi throws when it is missing or not a number.
                const int page = std::stoi(req.get_param_value("curPageNo"));
                {
                    // Requests are handled on the server's threads while the test reads the lists.
                    // One lock around the three appends keeps the entries of a request together;
                    // answer() works outside it because it reads only what the constructor set.
                    std::lock_guard lock(m_mutex);
                    m_pages << page;
                    m_searches << QString::fromStdString(req.get_param_value("itemNm"));
                    m_useTypes << QString::fromStdString(req.get_param_value("useTyp"));
                }
                res.set_content(answer(page).toStdString(), "text/xml");
            });
    }

    bool start() { return m_server.start(); }
    QString host() const { return m_server.host(); }
    // Returns a copy made under the lock, so a test can compare it while further requests come in.
    QList<int> pages() const
    {
        std::lock_guard lock(m_mutex);
        return m_pages;
    }
    QString lastSearch() const
    {
        std::lock_guard lock(m_mutex);
        // Before the first request the index is -1, for which value() returns an empty string
        // instead of failing.
        return m_searches.value(m_searches.size() - 1);
    }
    QString lastUseType() const
    {
        std::lock_guard lock(m_mutex);
        return m_useTypes.value(m_useTypes.size() - 1);
    }

private:
    // Builds the reply for one page. A page past the end is still a success with the full totals,
    // only its list is empty; the navigation test relies on that.
    QByteArray answer(int page) const
    {
        // Rounds up: 40 products give (40 + 14) / 15 = 3 pages, and 0 products give 0.
        const int maxPage = (m_products + kPageSize - 1) / kPageSize;
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Response><Result>Success</Result><totCnt>"
            + QByteArray::number(m_products) + "</totCnt><pageSize>15</pageSize><curPageNo>" + QByteArray::number(page)
            + "</curPageNo><maxPage>" + QByteArray::number(maxPage) + "</maxPage><list>";
        // Product numbers start at 1. With 40 products, page 3 runs from 31 to 40; with 180
        // products, page 15 would start at 211, so the loop does not run at all.
        for (int n = (page - 1) * kPageSize + 1; n <= std::min(page * kPageSize, m_products); ++n) {
            const QByteArray number = QByteArray::number(n);
            // The totCnt inside an item is that product's own count, unlike the outer one, which
            // is the number of products. The keys get the letters a, b and c so that a mix-up
            // between them would show.
            xml += "<item><itemId>" + number + "</itemId><itemNm>상품 " + number + "</itemNm><thumbnail/><cateNm>가구"
                + "</cateNm><totCnt>" + QByteArray::number(m_count(n)) + "</totCnt><lmiCnt>1</lmiCnt><statusNm>공개"
                + "</statusNm><regDtm>2024-01-01</regDtm><key1>a" + number + "</key1><key2>b" + number
                + "</key2><key3>c" + number + "</key3></item>";
        }
        return xml + "</list></Response>";
    }

    int m_products;
    std::function<int(int)> m_count;
    LocalHttpServer m_server;
    // Mutable so that the const getters can lock it.
    mutable std::mutex m_mutex;
    QList<int> m_pages;
    QStringList m_searches;
    QStringList m_useTypes;
};

// Separated by commas because ids may have two digits: without them 1,2 and 12 would read the
// same.
QString ids(const std::vector<COpenItem> &items)
{
    QStringList list;
    for (const COpenItem &item : items)
        list << item.itemId;
    return list.join(QLatin1Char(','));
}

// ModalPlayer records a message box with this prefix in front of its text.
QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

} // namespace

// Opening a product from the service: the paged list, its navigation, sorting, search and choice.
class TestOpenFileDlg final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void firstSearchShowsThePage();
    void navigation_data();
    void navigation();
    void sortingByCountIsStable();
    void searchOnEnterAndFilter();
    void openTakesTheSelectedRow();
    void doubleClickOpens();
    void failures();
    void newSellerHasNothingListed();

private:
    // ListService does not look at the seller code, so the default serves wherever that service
    // answers; only the new seller's test passes a real one.
    COpenFileDlg &open(const QString &host, const QString &pnsCd = QStringLiteral("P1"));
    // The pages the visible buttons show; the highlighted one in brackets.
    QString pageButtons() const;
    QTableWidget *list() const { return m_dialog->findChild<QTableWidget *>(QString::number(COpenFileDlg::kListId)); }
    QString status() const { return m_dialog->findChild<QLabel *>(QString::number(COpenFileDlg::kStatusId))->text(); }
    void click(int buttonId) { QTest::mouseClick(m_dialog->GetButton(buttonId), Qt::LeftButton); }
    void clickHeader(int section);
    void selectRow(int row);

    std::unique_ptr<COpenFileDlg> m_dialog;
};

void TestOpenFileDlg::cleanup()
{
    m_dialog.reset();
}

// Showing the dialog is enough to start the first search, so tests wait for its rows, request or
// message before they click anything.
COpenFileDlg &TestOpenFileDlg::open(const QString &host, const QString &pnsCd)
{
    m_dialog = std::make_unique<COpenFileDlg>(host, pnsCd);
    m_dialog->show();
    m_dialog->activateWindow();
    return *m_dialog;
}

QString TestOpenFileDlg::pageButtons() const
{
    QStringList shown;
    // Below any position in the row, so a first button at x = 0 still counts as placed further
    // right.
    int lastX = -1;
    for (int index = 0; index < PageNavigation::kButtonCount; ++index) {
        const CPageNoButton *button = m_dialog->GetPageButton(index);
        // isHidden() reports the button's own state whether or not the window around it is on
        // screen, which isVisible() would not.
        if (button->isHidden())
            continue;
        // In one row, left to right, between the arrows.
        if (button->x() <= lastX || button->x() < m_dialog->GetButton(COpenFileDlg::kPreviousId)->geometry().right()
            || button->geometry().right() > m_dialog->GetButton(COpenFileDlg::kNextId)->x())
            return QStringLiteral("misplaced");
        lastX = button->x();
        const QString page = QString::number(button->GetPageNo());
        // With page 12 current out of 15, the whole text reads "11 [12] 13 14 15".
        shown << (button->IsHighlighted() ? QLatin1Char('[') + page + QLatin1Char(']') : page);
    }
    return shown.join(QLatin1Char(' '));
}

// Clicks the middle of a column heading as a user would, so sorting is triggered by the header
// itself. The position is taken relative to the viewport, the widget that receives the mouse
// events.
void TestOpenFileDlg::clickHeader(int section)
{
    QHeaderView *header = list()->horizontalHeader();
    const QPoint centre(
        header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

void TestOpenFileDlg::selectRow(int row)
{
    list()->selectRow(row);
}

void TestOpenFileDlg::firstSearchShowsThePage()
{
    ListService service(40);
    QVERIFY(service.start());
    open(service.host());
    QTRY_COMPARE(list()->rowCount(), 15);
    // Exactly one request: opening the dialog must not load the first page twice.
    QCOMPARE(service.pages(), QList<int> {1});
    QCOMPARE(status(), QStringLiteral("40 건  |  1/3 페이지"));
    QCOMPARE(pageButtons(), QStringLiteral("[1] 2 3"));
    const QStringList first {"상품 1", "가구", "1", "1", "공개", "2024-01-01"};
    for (int column = 0; column < first.size(); ++column)
        QCOMPARE(list()->item(0, column)->text(), first[column]);
    QCOMPARE(list()->horizontalHeaderItem(2)->text(), QStringLiteral("전체"));
    // The dialog holds only the loaded page, 15 of the 40 products.
    QCOMPARE(m_dialog->GetItems().size(), size_t(15));
}

void TestOpenFileDlg::navigation_data()
{
    QTest::addColumn<int>("products");
    // A button index counts from 0 within the block on show, so "1" means page 12 once the block
    // starts at page 11.
    QTest::addColumn<QStringList>("clicks"); // "<<", "<", ">", ">>" or a page button's index
    // Every page asked for, in order, starting with page 1 from the first search. An arrow that
    // does nothing leaves no entry.
    QTest::addColumn<QList<int>>("requested");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // 15 pages, page 12: buttons 11 … 15; ">>" is not offered; "<<" loads page 2.
    QTest::newRow("15 pages at 12") << 15 * kPageSize << QStringList {">>", "1", ">>"} << QList<int> {1, 11, 12}
                                    << "11 [12] 13 14 15" << none;
    // Going back ten keeps the place within the block: 12 - 10 = 2, and the buttons return to the
    // block from 1 to 10.
    QTest::newRow("15 pages at 12, back ten") << 15 * kPageSize << QStringList {">>", "1", "<<"}
                                              << QList<int> {1, 11, 12, 2} << "1 [2] 3 4 5 6 7 8 9 10" << none;
    // Index 2 is page 3, and ">>" adds ten to it. Of the 25 pages the block from 11 to 20 is shown
    // in full.
    QTest::newRow("25 pages at 3, forward ten") << 25 * kPageSize << QStringList {"2", ">>"} << QList<int> {1, 3, 13}
                                                << "11 12 [13] 14 15 16 17 18 19 20" << none;
    // 12 pages, page 5: ">>" asks for page 15, which holds nothing; the buttons then offer the
    // block of page 15 as far as the last page goes.
    QTest::newRow("12 pages at 5, forward ten") << 12 * kPageSize << QStringList {"4", ">>"} << QList<int> {1, 5, 15}
                                                << "11 12" << QStringList {message(COpenFileDlg::kEmptyPageText)};
    // The first "<" on page 1 and the third ">" on page 3 are ignored, so five clicks lead to only
    // three requests after the first.
    QTest::newRow("previous and next") << 3 * kPageSize << QStringList {"<", ">", ">", ">", "<"}
                                       << QList<int> {1, 2, 3, 2} << "1 [2] 3" << none;
}

void TestOpenFileDlg::navigation()
{
    QFETCH(int, products);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, requested);
    QFETCH(QString, buttons);
    QFETCH(QStringList, messages);
    ListService service(products);
    QVERIFY(service.start());
    // Starts without steps; one answer is added for each expected message, so a row without
    // messages expects no window at all.
    ModalPlayer player;
    for (int i = 0; i < messages.size(); ++i)
        player.Add(ModalPlayer::Answer());
    open(service.host());
    QTRY_COMPARE(service.pages().size(), 1);
    const QMap<QString, int> arrows {{"<<", COpenFileDlg::kBackTenId}, {"<", COpenFileDlg::kPreviousId},
        {">", COpenFileDlg::kNextId}, {">>", COpenFileDlg::kForwardTenId}};
    for (const QString &step : clicks) {
        // The step is looked up among the arrows first; what is not an arrow is the index of a
        // page button.
        if (arrows.contains(step))
            click(arrows[step]);
        else
            QTest::mouseClick(m_dialog->GetPageButton(step.toInt()), Qt::LeftButton);
    }
    QTRY_VERIFY(player.finished());
    QCOMPARE(service.pages(), requested);
    QCOMPARE(pageButtons(), buttons);
    QCOMPARE(player.seen(), messages);
    // The current page follows the request even when the page is empty: after ">>" from page 5 it
    // is 15, although the last page is 12.
    QCOMPARE(m_dialog->GetCurrentPage(), requested.last());
    QCOMPARE(list()->rowCount(), messages.isEmpty() ? kPageSize : 0);
    // Last page and count stay those of the first search.
    QCOMPARE(m_dialog->GetLastPage(), products / kPageSize);
    QCOMPARE(m_dialog->GetTotalCount(), products);
}

void TestOpenFileDlg::sortingByCountIsStable()
{
    // Counts 3, 1, 3, 2, 1, ... repeating over the page.
    ListService service(20, [](int n) { return QList<int> {3, 1, 3, 2, 1}[(n - 1) % 5]; });
    QVERIFY(service.start());
    open(service.host());
    QTRY_COMPARE(list()->rowCount(), 15);
    clickHeader(2);
    // Ascending by count: 1 for 2, 5, 7, 10, 12 and 15, then 2 for 4, 9 and 14, then 3 for the
    // rest. Products with equal counts keep the order the service sent.
    QCOMPARE(ids(m_dialog->GetItems()), QStringLiteral("2,5,7,10,12,15,4,9,14,1,3,6,8,11,13"));
    QCOMPARE(list()->item(0, 0)->text(), QStringLiteral("상품 2"));
    QCOMPARE(list()->item(14, 2)->text(), QStringLiteral("3"));
    clickHeader(2);
    // Descending swaps the groups but not the products inside them; simply reversing the ascending
    // list would begin with 13 instead of 1.
    QCOMPARE(ids(m_dialog->GetItems()), QStringLiteral("1,3,6,8,11,13,4,9,14,2,5,7,10,12,15"));
    QCOMPARE(list()->item(0, 0)->text(), QStringLiteral("상품 1"));
    // A newly loaded page comes in the service's order.
    click(COpenFileDlg::kNextId);
    // Compared right after the click, so the page has to be loaded when the click returns. Had the
    // descending sort been kept, the order would be 16, 18, 19, 17, 20.
    QCOMPARE(ids(m_dialog->GetItems()), QStringLiteral("16,17,18,19,20"));
    QCOMPARE(m_dialog->GetSort().column, OpenItemSort::kUnsorted);
}

void TestOpenFileDlg::searchOnEnterAndFilter()
{
    ListService service(40);
    QVERIFY(service.start());
    open(service.host());
    QTRY_COMPARE(service.pages().size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    auto *field = m_dialog->findChild<QLineEdit *>(QString::number(COpenFileDlg::kSearchTextId));
    field->setText(QStringLiteral("탁자"));
    // Return must start a search and nothing else. In a QDialog the key can also press a default
    // button, so the checks below make sure the window stays open and the focus stays in the
    // field.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(service.pages().size(), 2);
    QCOMPARE(service.lastSearch(), QStringLiteral("탁자"));
    QCOMPARE(service.lastUseType(), QString());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->focusWidget(), field);

    // The filter applies from the next search or page on.
    auto *filter = m_dialog->findChild<QComboBox *>(QString::number(COpenFileDlg::kFilterId));
    QCOMPARE(filter->currentText(), QStringLiteral("전체"));
    filter->setCurrentIndex(2);
    // Picking a filter sends no request by itself; the count is still that of the first search and
    // the one from Return.
    QCOMPARE(service.pages().size(), 2);
    click(COpenFileDlg::kNextId);
    QCOMPARE(service.lastUseType(), QStringLiteral("N"));
    QCOMPARE(service.lastSearch(), QStringLiteral("탁자"));
    filter->setCurrentIndex(3);
    click(COpenFileDlg::kSearchId);
    // First search, Return, next page, Search button: a new search goes back to page 1 although
    // page 2 was showing.
    QCOMPARE(service.pages(), (QList<int> {1, 1, 2, 1}));
    QCOMPARE(service.lastUseType(), QStringLiteral("T"));
}

void TestOpenFileDlg::openTakesTheSelectedRow()
{
    ListService service(20);
    QVERIFY(service.start());
    open(service.host());
    QTRY_COMPARE(list()->rowCount(), 15);
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    // No row is selected yet, so Open must neither accept nor close the dialog.
    click(COpenFileDlg::kOpenId);
    QVERIFY(finished.isEmpty());
    clickHeader(0);
    clickHeader(0); // titles descending: "상품 9", "상품 8", ... "상품 15", "상품 14", ...
    // Row 1 is product 8 after sorting but product 2 in the service's order, so the chosen item
    // has to be looked up in the sorted list.
    selectRow(1);
    click(COpenFileDlg::kOpenId);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    const COpenItem &chosen = m_dialog->GetChosenItem();
    QCOMPARE(chosen.itemId, QStringLiteral("8"));
    QCOMPARE(chosen.itemNm, QStringLiteral("상품 8"));
    QCOMPARE(chosen.key1, QStringLiteral("a8"));
    QCOMPARE(chosen.key2, QStringLiteral("b8"));
    QCOMPARE(chosen.key3, QStringLiteral("c8"));
}

void TestOpenFileDlg::doubleClickOpens()
{
    ListService service(20);
    QVERIFY(service.start());
    open(service.host());
    QTRY_COMPARE(list()->rowCount(), 15);
    const QRect cell = list()->visualItemRect(list()->item(4, 1));
    // A plain click comes first, as in a real double-click. The cell in row 4 belongs to product
    // 5, and its second column is used to show that the title need not be hit.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->GetChosenItem().itemId, QStringLiteral("5"));
}

void TestOpenFileDlg::failures()
{
    ModalPlayer player({ModalPlayer::Answer(), ModalPlayer::Answer()});
    open(QStringLiteral("127.0.0.1:1"));
    // The first failure comes from the search the dialog sends on opening. The test waits for its
    // message before the Search button causes the second.
    QTRY_COMPARE(player.seen().size(), 1);
    click(COpenFileDlg::kSearchId);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList(2, message(COpenFileDlg::kListFailedText)));
    QCOMPARE(list()->rowCount(), 0);
    QCOMPARE(pageButtons(), QString());
    // A failed search leaves the dialog open and empty, so the user can try again or cancel.
    QVERIFY(m_dialog->isVisible());
    click(COpenFileDlg::kCancelId);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
}

void TestOpenFileDlg::newSellerHasNothingListed()
{
    ReferenceService service;
    // The user is added before the service starts and has no products, which leads to a successful
    // but empty list instead of a failure.
    QVERIFY(service.addUser(QStringLiteral("newseller"), QStringLiteral("pw1234")));
    QVERIFY(service.start());
    QString pnsCd;
    QString error;
    QVERIFY(ServiceApi::Login(service.host(), QStringLiteral("newseller"), QStringLiteral("pw1234"), pnsCd, error));
    ModalPlayer player({ModalPlayer::Answer()});
    open(service.host(), pnsCd);
    QTRY_VERIFY(player.finished());
    // An empty search has a text of its own, apart from those for a failed request and for an
    // empty page past the end.
    QCOMPARE(player.seen(), QStringList {message(COpenFileDlg::kNoProductsText)});
    QCOMPARE(status(), QStringLiteral("0 건  |  0/0 페이지"));
    QCOMPARE(pageButtons(), QString());
    // Nothing listed: the arrows do nothing.
    click(COpenFileDlg::kNextId);
    click(COpenFileDlg::kForwardTenId);
    // With nothing listed the current page is 0, not 1, which agrees with 0/0 in the status line.
    QCOMPARE(m_dialog->GetCurrentPage(), 0);
}

QTEST_MAIN(TestOpenFileDlg)
#include "tst_openfiledlg.moc"

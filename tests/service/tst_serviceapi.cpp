/*
 * Fixes what the ServiceApi calls ask for, how they read the XML that comes back and what they
 * leave in their output arguments on failure. CannedService plays the service: a test builds one
 * with the row's status and body, makes the call, then compares the result, the outputs and the
 * request target it recorded. Outputs are filled with "unchanged" or stale entries beforehand,
 * which shows whether a failing call left them alone or cleared them. The login key, the URL
 * builders and the upload answer are checked without a server.
 */
#include "localhttpserver.h"
#include "service/httpaddress.h"
#include "service/loginkey.h"
#include "service/openitemarray.h"
#include "service/serviceapi.h"
#include "service/serviceget.h"
#include "service/serviceurls.h"
#include "support/categoryarray.h"
#include "support/uploadanswer.h"

#include <QTest>

#include <mutex>

namespace {

// The key expected for user demo with password demo1234. The login and product key tests look for
// it in the request, so both calls must derive it in the same way.
const QString kDemoKey = QStringLiteral("7f97d4ea62d917f51ad34f1ca70ee9402c0352fb9e88beccafe2dd8291a89a9f");

// A service that answers every GET with one fixed status and body and remembers what was asked.
class CannedService final
{
public:
    CannedService(int status, const QByteArray &body)
    {
        // The handler keeps a pointer to this object, so the object must stay where it was built.
        // It holds its own copies of status and body, so the caller's may go away.
        m_server.server().Get(".*", [this, status, body](const httplib::Request &req, httplib::Response &res) {
            // The handler runs on a server thread while the test reads the list from its own.
            std::lock_guard lock(m_mutex);
            // target is the request line's path together with the query, still percent-encoded;
            // path alone would lose the parameters that the tests compare.
            m_targets.push_back(QString::fromStdString(req.target));
            res.status = status;
            res.set_content(body.toStdString(), "application/xml");
        });
        m_server.start();
    }

    QString host() const { return m_server.host(); }
    // Returns an empty string when nothing was asked, so a call that sent no request fails the
    // comparison instead of crashing.
    QString lastTarget() const
    {
        std::lock_guard lock(m_mutex);
        return m_targets.isEmpty() ? QString() : m_targets.last();
    }

private:
    LocalHttpServer m_server;
    // Mutable so that the const reader can lock it.
    mutable std::mutex m_mutex;
    QStringList m_targets;
};

// Wraps the elements in a root, since an XML document may have just one. The declaration names
// UTF-8, the encoding of the Korean text in the rows.
QByteArray xml(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Response>" + inner + "</Response>\n";
}

} // namespace

class TestServiceApi : public QObject
{
    Q_OBJECT

private slots:
    void loginKey_data();
    void loginKey();
    void urls_data();
    void urls();
    void serviceGet_data();
    void serviceGet();
    void login_data();
    void login();
    void categories_data();
    void categories();
    void productKey_data();
    void productKey();
    void itemList_data();
    void itemList();
    void itemListUseType();
    void uploadAnswer_data();
    void uploadAnswer();
    void postRecord();
};

void TestServiceApi::loginKey_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("key");
    QTest::newRow("ASCII") << "demo"
                           << "demo1234" << kDemoKey;
    // Korean text is hashed in code page 949, not in UTF-8.
    QTest::newRow("Korean") << "홍길동"
                            << "비밀번호1"
                            << "e9b80b3ae7984a3395609cd1019340813eeba9286d249bfaacb55257f5c628d8";
}

void TestServiceApi::loginKey()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(QString, key);
    QCOMPARE(ServiceApi::LoginKey(userId, password), key);
}

void TestServiceApi::urls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    // The host setting may carry a port and a path prefix; the action name is appended behind
    // both.
    const QString host = QStringLiteral("shop.example:8080/svc");
    QTest::newRow("login") << ServiceUrls::Login(host, "demo", "K")
                           << "shop.example:8080/svc/CommonLoginAction.olm?userId=demo&key=K&userTyp=01";
    QTest::newRow("categories") << ServiceUrls::Categories(host, "0", "P1")
                                << "shop.example:8080/svc/CommonGetCateAction.olm?cateId=0&pnsCd=P1";
    QTest::newRow("product key") << ServiceUrls::ProductKey(host, "demo", "P1", "K")
                                 << "shop.example:8080/svc/CommonGetProdKeyAction.olm?userId=demo&pnsCd=P1&key=K";
    // 'A' adds no useTyp parameter, while 'T' in the next row adds useTyp=T. The caller passes the
    // page number, but the page size is 15 in both.
    QTest::newRow("item list, all") << ServiceUrls::ItemList(host, 2, "P1", "가방 & 지갑", 'A')
                                    << "shop.example:8080/svc/CommonGetItemListAction.olm?pnsCd=P1&itemNm=가방 & 지갑"
                                       "&curPageNo=2&pageSize=15";
    QTest::newRow("item list, temporary") << ServiceUrls::ItemList(host, 1, "P1", "", 'T')
                                          << "shop.example:8080/svc/CommonGetItemListAction.olm?pnsCd=P1&itemNm="
                                             "&curPageNo=1&pageSize=15&useTyp=T";
    QTest::newRow("download") << ServiceUrls::PackageDownload(host, "77", "demo", "K")
                              << "shop.example:8080/svc/CommonGetZipDownAction.olm?itemId=77&userId=demo&key=K";
    QTest::newRow("upload") << ServiceUrls::PackageUpload(host)
                            << "shop.example:8080/svc/CommonProductUploadAction.olm";
    // The parts are joined with underscores, and a user id may contain one itself, so the name
    // cannot be split reliably from the left.
    QTest::newRow("upload file name") << ServiceUrls::UploadFileName("my_id", "P1", "K") << "my_id_P1_K";
    QTest::newRow("post record") << ServiceUrls::PostRecord(host, "77", "a@b.c", "%ED%99%8D", "9_1", "http://p/i.jpg")
                                 << "http://shop.example:8080/svc/InsertEdiItemComments.olm?itemId=77&cmtTyp=02"
                                    "&snsUserId=a@b.c&snsUserNm=%ED%99%8D&snsId=9_1&snsImage=http://p/i.jpg";
    QTest::newRow("preview") << ServiceUrls::PreviewPage(host, "77")
                             << "shop.example:8080/svc/GetProductPreviewPopMain.olm?itemId=77";
    QTest::newRow("detail") << ServiceUrls::DetailPage(host, "77")
                            << "http://shop.example:8080/svc/GetProductDtlAction.olm?itemId=77&viewMode=0";
    // The number is padded to two digits: 2 becomes lmi02.png.
    QTest::newRow("button 2") << ServiceUrls::ButtonImage(host, 2) << "http://shop.example:8080/svc/images/lmi02.png";
    const QString secureHost = QStringLiteral("https://shop.example");
    QTest::newRow("detail, https host") << ServiceUrls::DetailPage(secureHost, "77")
                                        << "https://shop.example/GetProductDtlAction.olm?itemId=77&viewMode=0";
    // PreviewPage() adds no scheme of its own, so a browser needs Absolute() on top. For an https
    // host that must leave the address as it is.
    QTest::newRow("preview in a browser, https host") << HttpAddress::Absolute(
        ServiceUrls::PreviewPage(secureHost, "77")) << "https://shop.example/GetProductPreviewPopMain.olm?itemId=77";
}

void TestServiceApi::urls()
{
    // The address was already built when the data row was added, so this step just compares two
    // strings.
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(url, expected);
}

void TestServiceApi::serviceGet_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("answered");
    // Two bytes are the shortest body that counts as an answer; one byte is treated like none.
    QTest::newRow("two bytes") << 200 << QByteArray("ok") << true;
    QTest::newRow("one byte") << 200 << QByteArray("x") << false;
    QTest::newRow("empty") << 200 << QByteArray() << false;
    QTest::newRow("no content") << 204 << QByteArray() << false;
    // The body is long enough to count, so here and in the next row the status alone makes the
    // call fail.
    QTest::newRow("not found") << 404 << QByteArray("<Response/>") << false;
    QTest::newRow("server error") << 500 << QByteArray("<Response/>") << false;
}

void TestServiceApi::serviceGet()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, answered);
    CannedService service(status, body);
    const auto answer = ServiceApi::ServiceGet(service.host() + QStringLiteral("/Any.olm?a=1"));
    QCOMPARE(answer.has_value(), answered);
    if (answered)
        QCOMPARE(*answer, body);
    // Checked for failing rows too: the request must have gone out with its query intact, so the
    // failure comes from the answer.
    QCOMPARE(service.lastTarget(), QStringLiteral("/Any.olm?a=1"));
}

// Login succeeds when Result says success in any mix of case and a PnsCd element is present.
// Another Result text is passed on as the error message; a missing element or unreadable XML fails
// with an empty one. The last row nests 300,000 elements, where a reader that calls itself for
// each level could run out of stack, and expects an ordinary failure.
void TestServiceApi::login_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("pnsCd");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("success") << xml("<Result>Success</Result><PnsCd>P123</PnsCd>") << true << "P123"
                             << "";
    QTest::newRow("lower case") << xml("<Result>success</Result><PnsCd>P1</PnsCd>") << true << "P1"
                                << "";
    QTest::newRow("upper case") << xml("<Result>SUCCESS</Result><PnsCd>P1</PnsCd>") << true << "P1"
                                << "";
    // An empty code is still a code: the element is there, so the login succeeds and overwrites
    // the old value with an empty string.
    QTest::newRow("empty user code") << xml("<Result>Success</Result><PnsCd></PnsCd>") << true << ""
                                     << "";
    // Without the element the login fails although Result says success, and the caller's code
    // keeps its old value.
    QTest::newRow("no user code") << xml("<Result>Success</Result>") << false << "unchanged"
                                  << "";
    QTest::newRow("refused with a message") << xml("<Result>비밀번호가 틀립니다.</Result>") << false << "unchanged"
                                            << "비밀번호가 틀립니다.";
    QTest::newRow("no result") << xml("<PnsCd>P1</PnsCd>") << false << "unchanged"
                               << "";
    QTest::newRow("not XML") << QByteArray("Success P1") << false << "unchanged"
                             << "";
    QTest::newRow("one byte") << QByteArray("<") << false << "unchanged"
                              << "";
    // Any host on the path of a plain connection could send this at every login.
    QTest::newRow("nested deep in the result")
        << xml("<Result>" + QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000) + "</Result>")
        << false << "unchanged" << "";
}

void TestServiceApi::login()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, pnsCd);
    QFETCH(QString, errorText);
    CannedService service(200, body);
    // A value that no answer contains, so the comparison below shows whether Login() wrote to it.
    QString code = QStringLiteral("unchanged");
    QString error;
    QCOMPARE(ServiceApi::Login(service.host(), "demo", "demo1234", code, error), ok);
    QCOMPARE(code, pnsCd);
    QCOMPARE(error, errorText);
    // The password is not part of the request; the key derived from it is sent in its place.
    QCOMPARE(service.lastTarget(), "/CommonLoginAction.olm?userId=demo&key=" + kDemoKey + "&userTyp=01");
}

void TestServiceApi::categories_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("entries"); // "id:type:name"
    QTest::newRow("two levels of type") << xml(
        "<Item id=\"1\" type=\"1\" name=\"패션\"/><Item id=\"2\" type=\"2\" name=\"가구\"/>")
                                        << true << QStringList {"1:1:패션", "2:2:가구"};
    // An entry needs a non-empty id and name and a type of 1 or 2. The first four break one rule
    // each: type 3, no type, empty name, empty id. They are dropped without spoiling the call, and
    // entry 5 remains.
    QTest::newRow("bad entries left out")
        << xml("<Item id=\"1\" type=\"3\" name=\"a\"/><Item id=\"2\" name=\"b\"/><Item id=\"3\" type=\"1\" name=\"\"/>"
               "<Item id=\"\" type=\"1\" name=\"d\"/><Item id=\"5\" type=\"2\" name=\"e\"/>")
        << true << QStringList {"5:2:e"};
    // A readable document with no usable entry is a success with an empty list; the "not XML" row
    // below returns false with the same empty list.
    QTest::newRow("only bad entries") << xml("<Item id=\"1\" type=\"3\" name=\"a\"/>") << true << QStringList {};
    QTest::newRow("element name in any case, other elements skipped") << xml(
        "<ITEM id=\"1\" type=\"1\" name=\"a\"/><Other id=\"2\" type=\"1\" name=\"b\"/>"
        "<item id=\"3\" type=\"2\" name=\"c\"/>") << true << QStringList {"1:1:a", "3:2:c"};
    // Here ID and Type are not recognised, so the first entry counts as having no id and the
    // second as having no type, and both are dropped.
    QTest::newRow("attribute names count with case")
        << xml("<Item ID=\"1\" type=\"1\" name=\"a\"/><Item id=\"2\" Type=\"1\" name=\"b\"/>") << true
        << QStringList {};
    QTest::newRow("not XML") << QByteArray("<Item") << false << QStringList {};
}

void TestServiceApi::categories()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QStringList, entries);
    CannedService service(200, body);
    CCategoryArray categories;
    // The old entry must be gone afterwards, even in the row where the call fails, so a caller
    // cannot mistake old categories for new ones.
    categories.Add({QStringLiteral("stale"), {}, QStringLiteral("9"), 1});
    QCOMPARE(ServiceApi::GetCategories(service.host(), "101", "P1", categories), ok);
    QStringList read;
    for (const CCategory &category : categories) {
        // The service sends no path and the call leaves it empty; a caller that needs one has to
        // fill it in.
        QVERIFY(category.path.isEmpty());
        read << QStringLiteral("%1:%2:%3").arg(category.id).arg(category.type).arg(category.name);
    }
    QCOMPARE(read, entries);
    QCOMPARE(service.lastTarget(), QStringLiteral("/CommonGetCateAction.olm?cateId=101&pnsCd=P1"));
}

void TestServiceApi::productKey_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("itemId");
    QTest::newRow("identifier") << xml("<Result>Success</Result><ItemId>10000001</ItemId>") << true << "10000001";
    // Unlike the user code at login, an empty identifier is a failure. It is still written to the
    // output, whereas the next row, with no element, leaves the output alone.
    QTest::newRow("empty identifier") << xml("<ItemId></ItemId>") << false << "";
    QTest::newRow("no identifier") << xml("<Result>Success</Result>") << false << "unchanged";
}

void TestServiceApi::productKey()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, itemId);
    CannedService service(200, body);
    QString id = QStringLiteral("unchanged");
    // Takes the plain password and derives the key itself; the request below shows the key.
    QCOMPARE(ServiceApi::GetProductKey(service.host(), "demo", "demo1234", "P1", id), ok);
    QCOMPARE(id, itemId);
    QCOMPARE(service.lastTarget(), "/CommonGetProdKeyAction.olm?userId=demo&pnsCd=P1&key=" + kDemoKey);
}

void TestServiceApi::itemList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("header"); // totCnt, pageSize, curPageNo, maxPage
    QTest::addColumn<QStringList>("items"); // "itemId|itemNm|totCnt|lmiCnt|key1"

    // The second entry is called row instead of item and still counts. It has just an id, so its
    // other texts come out empty and its counts as 0.
    const QByteArray list = "<list><item><itemId>7</itemId><itemNm>가방</itemNm><thumbnail>t</thumbnail>"
                            "<cateNm>c</cateNm><totCnt>3</totCnt><lmiCnt>2</lmiCnt><statusNm>공개</statusNm>"
                            "<regDtm>2024-06-15</regDtm><key1>k1</key1><key2>k2</key2><key3>k3</key3></item>"
                            "<row><itemId>8</itemId></row></list>";
    QTest::newRow("header first") << xml("<totCnt>17</totCnt><pageSize>15</pageSize><curPageNo>2</curPageNo>"
                                         "<maxPage>2</maxPage>"
        + list) << true << QList<int> {17, 15, 2, 2}
                                  << QStringList {"7|가방|3|2|k1", "8||0|0|"};
    // Header values are found by name in any case, before or after the list. The empty pagesize
    // and the missing curPageNo both read as 0, which gives 17, 0, 0, 2.
    QTest::newRow("header after the list, other elements between, any case")
        << xml(list + "<Result>Success</Result><MAXPAGE>2</MAXPAGE><TotCnt>17</TotCnt><junk/><pagesize></pagesize>")
        << true << QList<int> {17, 0, 0, 2} << QStringList {"7|가방|3|2|k1", "8||0|0|"};
    QTest::newRow("no products") << xml("<totCnt>0</totCnt><list/>") << true << QList<int> {0, 0, 0, 0}
                                 << QStringList {};
    // A failed call leaves the array empty and the four header values at 0.
    QTest::newRow("one byte") << QByteArray(" ") << false << QList<int> {0, 0, 0, 0} << QStringList {};
}

void TestServiceApi::itemList()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QList<int>, header);
    QFETCH(QStringList, items);
    CannedService service(200, body);
    COpenItemArray array;
    COpenItem stale;
    stale.itemId = QStringLiteral("stale");
    array.Add(stale);
    // Together with the stale entry this shows that earlier contents are reset before reading: the
    // failing row expects totCnt to be 0, not 99.
    array.totCnt = 99;
    QCOMPARE(ServiceApi::GetItemList(service.host(), 2, "P1", "", 'A', array), ok);
    QCOMPARE((QList<int> {array.totCnt, array.pageSize, array.curPageNo, array.maxPage}), header);
    QStringList read;
    for (const COpenItem &item : array)
        read << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(item.itemId, item.itemNm)
                    .arg(item.totCnt)
                    .arg(item.lmiCnt)
                    .arg(item.key1);
    QCOMPARE(read, items);
    // The rows that return items share the same first one, so its remaining fields are compared
    // with fixed values. A new row with another first item would need its own expectations.
    if (!read.isEmpty()) {
        const COpenItem &first = array.GetAt(0);
        QCOMPARE((QStringList {first.thumbnail, first.cateNm, first.statusNm, first.regDtm, first.key2, first.key3}),
            (QStringList {"t", "c", "공개", "2024-06-15", "k2", "k3"}));
    }
}

void TestServiceApi::itemListUseType()
{
    // An empty list is a valid answer, so both calls succeed and the test can concentrate on the
    // request.
    CannedService service(200, xml("<list/>"));
    COpenItemArray array;
    QVERIFY(ServiceApi::GetItemList(service.host(), 1, "P1", "bag", 'A', array));
    QCOMPARE(service.lastTarget(),
        QStringLiteral("/CommonGetItemListAction.olm?pnsCd=P1&itemNm=bag&curPageNo=1"
                       "&pageSize=15"));
    // The same array is passed again; the page number moves from 1 to 3 and 'T' appends useTyp=T
    // at the end.
    QVERIFY(ServiceApi::GetItemList(service.host(), 3, "P1", "bag", 'T', array));
    QCOMPARE(service.lastTarget(),
        QStringLiteral("/CommonGetItemListAction.olm?pnsCd=P1&itemNm=bag&curPageNo=3"
                       "&pageSize=15&useTyp=T"));
}

void TestServiceApi::uploadAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorText");
    // The five elements that must accompany a successful Result. Their one-letter texts all
    // differ, so a mix-up between fields would show.
    const QByteArray keys = "<LmiPath>p</LmiPath><LmiUrl>u</LmiUrl><key1>a</key1><key2>b</key2><key3>c</key3>";
    QTest::newRow("success") << xml("<Result>Success</Result>" + keys) << true << "";
    QTest::newRow("success in upper case") << xml("<Result>SUCCESS</Result>" + keys) << true << "";
    // The elements must be present but may be empty.
    QTest::newRow("empty texts") << xml("<Result>success</Result><LmiPath/><LmiUrl/><key1/><key2/><key3/>") << true
                                 << "";
    // The message quotes the Result text in brackets. The failures below, where an element is
    // missing or the text is not XML, leave the error empty, so a caller can tell a refusal from
    // an unreadable answer.
    QTest::newRow("refused") << xml("<Result>Fail</Result>" + keys) << false
                             << "서버에서 업로드 오류 응답을 받았습니다 : (Fail)";
    QTest::newRow("no key3") << xml("<Result>Success</Result><LmiPath>p</LmiPath><LmiUrl>u</LmiUrl><key1>a</key1>"
                                    "<key2>b</key2>")
                             << false << "";
    QTest::newRow("no result") << xml(keys) << false << "";
    QTest::newRow("not XML") << QByteArray("Success") << false << "";
}

void TestServiceApi::uploadAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, errorText);
    CUploadAnswer answer;
    QString error;
    QCOMPARE(ServiceApi::DecodeUploadAnswer(body, answer, error), ok);
    QCOMPARE(error, errorText);
    // The flag in the structure must agree with the return value, in failing rows too.
    QCOMPARE(answer.success, ok);
    // The row with empty texts succeeds as well but has no values to compare; looking for the
    // start of key3's text keeps it out.
    if (ok && body.contains("<key3>c"))
        QCOMPARE((QStringList {answer.LmiPath, answer.LmiUrl, answer.key1, answer.key2, answer.key3}),
            (QStringList {"p", "u", "a", "b", "c"}));
}

void TestServiceApi::postRecord()
{
    CannedService answering(200, "<Result>Success</Result>");
    QVERIFY(ServiceApi::PostRecord(answering.host(), "77", "a@b.c", "%ED%99%8D", "9_1", "http://p/i.jpg"));
    // The target is compared undecoded, so this proves that the encoded user name travels
    // unchanged from the argument to the service.
    QCOMPARE(answering.lastTarget(),
        QStringLiteral("/InsertEdiItemComments.olm?itemId=77&cmtTyp=02&snsUserId=a@b.c"
                       "&snsUserNm=%ED%99%8D&snsId=9_1&snsImage=http://p/i.jpg"));
    // The body has two bytes, enough to count as an answer, so the 404 status is what makes the
    // call fail.
    CannedService missing(404, "no");
    QVERIFY(!ServiceApi::PostRecord(missing.host(), "77", "a", "b", "c", "d"));
}

// Runs the tests with a QCoreApplication and no window system. The include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestServiceApi)
#include "tst_serviceapi.moc"

/*
 * Runs the reference service on the local machine and checks its answers to the HTTP requests of
 * the editor. A test starts with a login, which turns a user ID and password into a key and brings
 * back a user code; the two then go into the requests for item ids, uploads and lists, while
 * downloads take the user ID and the key. Helpers send the requests and keep status, body and
 * parsed XML together in one answer object. A package needs an issued item id before it is packed,
 * since the id is part of the package. A new service is started for each data row, so the item
 * counts begin at zero.
 */
#include "packagefixture.h"
#include "referenceservice.h"
#include "support/textcodec.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <httplib.h>
#include <memory>
#include <pugixml.hpp>

namespace {

const QString kKoreanUser = QStringLiteral("홍길동");
const QString kKoreanPassword = QStringLiteral("비밀번호1");

// The key is the lower-case hexadecimal SHA-256 of the ID and password joined as a query string.
// Client and service must hash the same bytes, so the encoding matters as much as the text: Korean
// characters have other bytes in the code page than in UTF-8.
std::string loginKey(const QString &userId, const QString &password)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside a user ID would stay
    // as it is.
    const QByteArray text = TextCodec::toUserCodePage(QStringLiteral("?userid=%1&passwd=%2").arg(userId, password));
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().toStdString();
}

// Takes bytes and not text, so a test decides itself which encoding travels in the query.
std::string percentEncoded(const QByteArray &bytes)
{
    return bytes.toPercentEncoding().toStdString();
}

// Holds the parsed document together with the handle into it, and is passed by unique_ptr so that
// the document stays in one place.
struct Answer
{
    // Stays 0 when no HTTP answer arrived, which no expected status matches.
    int status = 0;
    std::string body;
    pugi::xml_document xml;
    // A handle into xml, which owns the nodes: it is valid only as long as this Answer. It is null
    // when the body gave no root element.
    pugi::xml_node root;

    // A missing child reads as "", just like an empty one; has() tells the two apart.
    std::string text(const char *name) const { return root.child(name).text().get(); }
    bool has(const char *name) const { return bool(root.child(name)); }
};

// Returns an object even when the connection fails, so callers can use the result without a null
// check: status is then 0, text() gives "" and has() gives false. Bodies that are not XML, such as
// images, pass through the parser too; for those the tests look at status and body.
std::unique_ptr<Answer> get(const ReferenceService &service, const std::string &target)
{
    httplib::Client client("127.0.0.1", service.port());
    auto answer = std::make_unique<Answer>();
    if (const auto result = client.Get(target.c_str())) {
        answer->status = result->status;
        answer->body = result->body;
        answer->xml.load_string(answer->body.c_str());
        answer->root = answer->xml.document_element();
    }
    return answer;
}

// What later requests need to prove who is asking: userId is ready for a query, key is the login
// hash and pnsCd the code answered by the login.
struct Session
{
    std::string userId = ReferenceService::kDemoUser;
    std::string key;
    std::string pnsCd;
};

// Does not check that the login worked. A refused one leaves pnsCd empty, which shows up in the
// requests that follow or in a caller's own check.
Session loginAs(const ReferenceService &service, const QString &userId, const QString &password)
{
    // The ID is stored percent-encoded because it is pasted into URLs, while the key is computed
    // from the plain ID.
    Session session {percentEncoded(userId.toUtf8()), loginKey(userId, password), {}};
    const auto answer
        = get(service, "/CommonLoginAction.olm?userId=" + session.userId + "&key=" + session.key + "&userTyp=01");
    session.pnsCd = answer->text("PnsCd");
    return session;
}

Session demoLogin(const ReferenceService &service)
{
    return loginAs(service, QString::fromLatin1(ReferenceService::kDemoUser),
        QString::fromLatin1(ReferenceService::kDemoPassword));
}

// Asks for a new item id; the result is "" when the service refuses. The temporary answer lives
// until text() has made its copy.
std::string newItemId(const ReferenceService &service, const Session &session)
{
    return get(service,
        "/CommonGetProdKeyAction.olm?userId=" + session.userId + "&pnsCd=" + session.pnsCd + "&key=" + session.key)
        ->text("ItemId");
}

// Sends a package file the way the editor does: one part "SCRIPT_DOC_NM" named after the user.
std::unique_ptr<Answer> upload(const ReferenceService &service, const std::string &fileName, const std::string &content,
    httplib::Headers *answerHeaders = nullptr)
{
    httplib::Client client("127.0.0.1", service.port());
    // Keeps the client from unpacking the body, so the tests see it as it was sent.
    client.set_decompress(false);
    const httplib::MultipartFormDataItems items {{"SCRIPT_DOC_NM", content, fileName, "image/jpeg"}};
    // Offers compression, which gives the later check for a missing Content-Encoding its meaning:
    // the service must leave the answer plain although the client would take it packed.
    const httplib::Headers headers {{"Accept-Encoding", "gzip, deflate"}};
    auto answer = std::make_unique<Answer>();
    if (const auto result = client.Post("/CommonProductUploadAction.olm", headers, items)) {
        answer->status = result->status;
        answer->body = result->body;
        if (answerHeaders)
            *answerHeaders = result->headers;
        answer->xml.load_string(answer->body.c_str());
        answer->root = answer->xml.document_element();
    }
    return answer;
}

// Packs the fixture into a file in a temporary folder and reads it back, as the fixture writes to
// a path. The result is empty when writing fails. The file object is declared after the folder, so
// it is closed before the folder is removed.
std::string packageBytes(const PackageFixture &package)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package.zip"));
    if (!package.write(path))
        return {};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Builds "demo_<user code>_<key>". The user part is fixed, so the session has to come from
// demoLogin.
std::string uploadName(const Session &session)
{
    // The brackets make a std::string first, to which the user name can then be prepended.
    return ReferenceService::kDemoUser + ("_" + session.pnsCd + "_" + session.key);
}

// Issues an item id, uploads a package for it and answers the id ("" when anything failed).
std::string uploadProduct(const ReferenceService &service, const Session &session, PackageFixture package)
{
    package.itemId = QString::fromStdString(newItemId(service, session));
    // The package was taken by value, so the new id goes into this copy and the caller's fixture
    // stays as it was.
    const auto answer = upload(service, uploadName(session), packageBytes(package));
    return answer->text("Result") == "Success" ? package.itemId.toStdString() : std::string();
}

// Titles in the order of the answer, for the page asked for and not the whole stock. Without a
// "list" element the loop does not run and the result is empty.
std::vector<std::string> listedTitles(const Answer &answer)
{
    std::vector<std::string> titles;
    for (const auto item : answer.root.child("list").children())
        titles.push_back(item.child("itemNm").text().get());
    return titles;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and, for those with a _data()
// partner, around each of its rows. No test can therefore count on items left by another.
class TestReferenceService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void login_data();
    void login();
    void categoryTree();
    void productKey();
    void uploadListAndDownload();
    void uploadRejected_data();
    void uploadRejected();
    void listPagesSearchAndUseType();
    void downloadRefused();
    void versionFileAndUpdates();
    void buttonImages();
    void facebookStandIn();

private:
    // Exists from init() to cleanup(), for one test row.
    std::unique_ptr<ReferenceService> m_service;
};

// Adds the Korean user before the service starts; the demo user is used by the tests without being
// added here. If one of the checks fails, Qt Test skips the test function of that row.
void TestReferenceService::init()
{
    m_service = std::make_unique<ReferenceService>();
    QVERIFY(m_service->addUser(kKoreanUser, kKoreanPassword));
    QVERIFY(m_service->start());
}

// Destroys the service here so that the old one is gone before init() builds the next. Assigning
// over it would construct the new one first.
void TestReferenceService::cleanup()
{
    m_service.reset();
}

void TestReferenceService::login_data()
{
    QTest::addColumn<QByteArray>("userIdInQuery"); // the bytes of the user ID as they travel
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("demo, right password") << QByteArray("demo") << "demo"
                                          << "demo1234" << true;
    QTest::newRow("demo, wrong password") << QByteArray("demo") << "demo"
                                          << "demo12345" << false;
    QTest::newRow("unknown user") << QByteArray("nobody") << "nobody"
                                  << "demo1234" << false;
    // This row and the next differ only in the bytes of the ID in the query. The key is the same
    // in both, so the service has to recognise the user in either encoding.
    QTest::newRow("Korean ID as UTF-8") << kKoreanUser.toUtf8() << kKoreanUser << kKoreanPassword << true;
    QTest::newRow("Korean ID in the code page")
        << TextCodec::toUserCodePage(kKoreanUser) << kKoreanUser << kKoreanPassword << true;
    QTest::newRow("Korean ID, wrong password") << kKoreanUser.toUtf8() << kKoreanUser << "demo1234" << false;
}

// Logs in once with the row's data and once without a key. The key is always made from the
// readable ID, whatever bytes stand in the query.
void TestReferenceService::login()
{
    QFETCH(QByteArray, userIdInQuery);
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    const auto answer = get(*m_service,
        "/CommonLoginAction.olm?userId=" + percentEncoded(userIdInQuery) + "&key=" + loginKey(userId, password)
            + "&userTyp=01");
    // A refusal also comes with status 200, so the client can tell it only from the Result text.
    QCOMPARE(answer->status, 200);
    QCOMPARE(answer->text("Result") == "Success", accepted);
    // The code must be absent after a refusal, and not merely empty.
    QCOMPARE(answer->has("PnsCd"), accepted);
    if (accepted)
        QVERIFY(!answer->text("PnsCd").empty());
    else
        QVERIFY(!QString::fromStdString(answer->text("Result")).trimmed().isEmpty()); // a message to show

    const auto withoutKey = get(*m_service, "/CommonLoginAction.olm?userId=demo&userTyp=01");
    QVERIFY(withoutKey->text("Result") != "Success");
    QVERIFY(!withoutKey->has("PnsCd"));
}

// Walks down three levels, from the root "0" along the first item of each level, and ends with a
// request below a leaf.
void TestReferenceService::categoryTree()
{
    const Session session = demoLogin(*m_service);
    std::string parent = "0";
    for (int level = 1; level <= 3; ++level) {
        const auto answer = get(*m_service, "/CommonGetCateAction.olm?cateId=" + parent + "&pnsCd=" + session.pnsCd);
        const auto first = answer->root.child("Item");
        // Ends the test at an empty level; otherwise the loop below would check nothing and the
        // next parent would be "".
        QVERIFY2(first, qPrintable(QStringLiteral("level %1 is empty").arg(level)));
        for (const auto item : answer->root.children("Item")) {
            QVERIFY(!std::string(item.attribute("id").as_string()).empty());
            // At least one Hangul syllable, which a name damaged by a wrong encoding would most
            // likely lack.
            QVERIFY(QString::fromUtf8(item.attribute("name").as_string()).contains(QRegularExpression("[가-힣]")));
            // Type 1 stands on the levels that have another below them, type 2 on the third and
            // last.
            QCOMPARE(item.attribute("type").as_int(), level < 3 ? 1 : 2);
        }
        // After the third round this is the id of a leaf, used by the request below the loop.
        parent = first.attribute("id").as_string();
    }
    const auto belowLeaf = get(*m_service, "/CommonGetCateAction.olm?cateId=" + parent + "&pnsCd=" + session.pnsCd);
    QCOMPARE(belowLeaf->status, 200);
    QVERIFY(!belowLeaf->root.child("Item"));
}

void TestReferenceService::productKey()
{
    const Session demo = demoLogin(*m_service);
    const Session korean = loginAs(*m_service, kKoreanUser, kKoreanPassword);
    // The codes must differ, or the "other code" case further down would be a valid request.
    QVERIFY(!demo.pnsCd.empty() && !korean.pnsCd.empty() && demo.pnsCd != korean.pnsCd);

    const std::string first = newItemId(*m_service, demo);
    const std::string second = newItemId(*m_service, demo);
    QVERIFY(!first.empty() && first != second);
    // The check for an empty id comes first because all_of is true for an empty range. The cast is
    // needed since isdigit is undefined for negative char values.
    QVERIFY(
        std::all_of(first.begin(), first.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));

    Session wrongKey = demo;
    // Well formed, but made from another password, so the refusal must come from comparing the key
    // and not from its shape.
    wrongKey.key = loginKey(QStringLiteral("demo"), QStringLiteral("guess"));
    Session otherCode = demo;
    otherCode.pnsCd = korean.pnsCd;
    // One session has a wrong key with the right code, the other the right key with a wrong code;
    // either fault alone has to be enough.
    for (const Session &refused : {wrongKey, otherCode}) {
        const auto answer = get(*m_service,
            "/CommonGetProdKeyAction.olm?userId=" + refused.userId + "&pnsCd=" + refused.pnsCd + "&key=" + refused.key);
        QVERIFY(!answer->has("ItemId"));
        QVERIFY(answer->text("Result") != "Success");
    }
}

// Follows one package through its life: upload, list entry, thumbnail, download and the two
// product pages. Its title holds "<", ">" and "&", so that XML and HTML escaping are both put to
// the test.
void TestReferenceService::uploadListAndDownload()
{
    const Session session = demoLogin(*m_service);
    PackageFixture package;
    package.itemId = QString::fromStdString(newItemId(*m_service, session));
    package.title = QStringLiteral("가죽 <지갑> & 벨트");
    package.categoryPaths = {QStringLiteral("패션잡화|가방|지갑")};
    package.tempSave = 'N';
    package.photographs = 2;
    // Packed once and kept, because the download is compared with these bytes at the end.
    const std::string bytes = packageBytes(package);
    QVERIFY(!bytes.empty());

    httplib::Headers headers;
    const auto answer = upload(*m_service, uploadName(session), bytes, &headers);
    QCOMPARE(answer->text("Result"), std::string("Success"));
    QVERIFY(headers.find("Content-Encoding") == headers.end()); // the uploader reads the answer as it comes
    const std::string itemId = package.itemId.toStdString();
    const std::string host = m_service->host().toStdString();
    QCOMPARE(answer->text("LmiUrl"), "http://" + host + "/GetProductDtlAction.olm?itemId=" + itemId + "&viewMode=0");
    QVERIFY(answer->text("LmiPath").starts_with("http://" + host + "/"));
    for (const char *key : {"key1", "key2", "key3"})
        QVERIFY(!answer->text(key).empty());

    const auto list
        = get(*m_service, "/CommonGetItemListAction.olm?pnsCd=" + session.pnsCd + "&itemNm=&curPageNo=1&pageSize=15");
    QCOMPARE(list->text("totCnt"), std::string("1"));
    const auto item = list->root.child("list").first_child();
    QCOMPARE(std::string(item.child("itemId").text().get()), itemId);
    // The parser has already undone the XML escapes, so the title must equal the original one.
    QCOMPARE(QString::fromUtf8(item.child("itemNm").text().get()), package.title);
    QCOMPARE(QString::fromUtf8(item.child("cateNm").text().get()), package.categoryPaths.first());
    // Within an item both counts are 2, like the photographs set above; the totCnt directly under
    // the root counts items.
    QCOMPARE(item.child("totCnt").text().as_int(), 2);
    QCOMPARE(item.child("lmiCnt").text().as_int(), 2);
    // The status text that belongs to tempSave 'N'.
    QCOMPARE(QString::fromUtf8(item.child("statusNm").text().get()), QStringLiteral("비공개"));
    QCOMPARE(std::string(item.child("regDtm").text().get()), std::string("2024-06-15 12:30:00"));
    QCOMPARE(std::string(item.child("key1").text().get()), answer->text("key1"));

    const auto thumbnail = get(*m_service, std::string(item.child("thumbnail").text().get()).substr(7 + host.size()));
    QCOMPARE(thumbnail->status, 200);
    // FF D8 are the first two bytes of a JPEG file.
    QVERIFY(thumbnail->body.starts_with("\xFF\xD8"));

    // Uses a client directly, as Answer does not keep the headers.
    httplib::Client client("127.0.0.1", m_service->port());
    const auto download
        = client.Get(("/CommonGetZipDownAction.olm?itemId=" + itemId + "&userId=demo&key=" + session.key).c_str());
    QVERIFY(download);
    QCOMPARE(download->status, 200);
    QCOMPARE(download->get_header_value("Content-Length"), std::to_string(bytes.size()));
    // Byte for byte the uploaded archive, not one packed again.
    QVERIFY(download->body == bytes);

    for (const std::string page : {"/GetProductPreviewPopMain.olm", "/GetProductDtlAction.olm"}) {
        const auto html = get(*m_service, page + "?itemId=" + itemId + "&viewMode=0");
        QCOMPARE(html->status, 200);
        // In the page source the title must stand escaped, or "<지갑>" would be read as a tag.
        QVERIFY(html->body.find("가죽 &lt;지갑&gt; &amp; 벨트") != std::string::npos);
        // The address of the second photograph, the last of the two, with its ampersands escaped
        // as HTML wants them.
        QVERIFY(html->body.find("itemId=" + itemId + "&amp;no=2&amp;kind=lmi") != std::string::npos);
    }
}

void TestReferenceService::uploadRejected_data()
{
    // Compared as text in uploadRejected(). A name without a branch there would send a valid
    // upload, and the test would fail.
    QTest::addColumn<QString>("fault");
    QTest::newRow("wrong key") << "wrong key";
    QTest::newRow("user code of another user") << "other code";
    QTest::newRow("product of another user") << "other product";
    QTest::newRow("item id never issued") << "unissued";
    QTest::newRow("not a zip archive") << "not zip";
}

// Prepares a valid upload and then spoils one thing, so a refusal can be put down to that fault
// alone.
void TestReferenceService::uploadRejected()
{
    QFETCH(QString, fault);
    const Session session = demoLogin(*m_service);
    const Session korean = loginAs(*m_service, kKoreanUser, kKoreanPassword);
    PackageFixture package;
    package.title = QStringLiteral("거부될 상품");
    package.itemId = QString::fromStdString(newItemId(*m_service, session));
    std::string fileName = uploadName(session);
    std::string bytes;
    if (fault == "wrong key")
        fileName = "demo_" + session.pnsCd + "_" + loginKey(QStringLiteral("demo"), QStringLiteral("x"));
    if (fault == "other code")
        fileName = "demo_" + korean.pnsCd + "_" + session.key;
    // The id really was issued, but to the other user, while the file name still belongs to the
    // demo user.
    if (fault == "other product")
        package.itemId = QString::fromStdString(newItemId(*m_service, korean));
    if (fault == "unissued")
        package.itemId = QStringLiteral("99999999");
    if (fault == "not zip")
        bytes = "this is not an archive";
    // Packed only now, because two of the faults change the item id that goes into the package.
    // The "not zip" row already has its bytes and skips this.
    if (bytes.empty())
        bytes = packageBytes(package);

    const auto answer = upload(*m_service, fileName, bytes);
    QCOMPARE(answer->status, 200);
    QVERIFY(!answer->text("Result").empty());
    QVERIFY(answer->text("Result") != "Success");
    QVERIFY(!answer->has("LmiUrl"));
    // A refusal must leave nothing behind, so the demo user's list is still empty.
    const auto list
        = get(*m_service, "/CommonGetItemListAction.olm?pnsCd=" + session.pnsCd + "&itemNm=&curPageNo=1&pageSize=15");
    QCOMPARE(list->text("totCnt"), std::string("0"));
}

// Uploads 16 products, one more than fits on a page of 15. The index modulo 4 picks both title and
// state, so a count can be worked out by hand: 16 / 4 = 4 per state and 4 titles with "가방".
void TestReferenceService::listPagesSearchAndUseType()
{
    const Session session = demoLogin(*m_service);
    const char states[] = {'Y', 'N', 'T', 0};
    for (int i = 0; i < 16; ++i) {
        PackageFixture package;
        package.title = (i % 4 == 0 ? QStringLiteral("가방 %1") : QStringLiteral("신발 %1")).arg(i);
        package.tempSave = states[i % 4];
        QVERIFY(!uploadProduct(*m_service, session, package).empty());
    }
    const std::string list = "/CommonGetItemListAction.olm?pnsCd=" + session.pnsCd;
    const auto first = get(*m_service, list + "&itemNm=&curPageNo=1&pageSize=15");
    QCOMPARE(first->text("totCnt"), std::string("16"));
    // 16 items at 15 a page need 2 pages; the second holds the one left over.
    QCOMPARE(first->text("maxPage"), std::string("2"));
    QCOMPARE(first->text("curPageNo"), std::string("1"));
    QCOMPARE(first->text("pageSize"), std::string("15"));
    QCOMPARE(listedTitles(*first).size(), size_t(15));
    const auto second = get(*m_service, list + "&itemNm=&curPageNo=2&pageSize=15");
    QCOMPARE(listedTitles(*second).size(), size_t(1));

    const auto bags = get(*m_service, list + "&itemNm=" + percentEncoded("가방") + "&curPageNo=1&pageSize=15");
    QCOMPARE(bags->text("totCnt"), std::string("4")); // titles 0, 4, 8, 12
    // "%25" reaches the service as "%". Taken as an SQL wildcard it would match all 16 titles.
    const auto wildcard = get(*m_service, list + "&itemNm=%25&curPageNo=1&pageSize=15");
    QCOMPARE(wildcard->text("totCnt"), std::string("0")); // "%" is a character, not a pattern

    // States Y, N, T and the package without save options (a temporary save) cycle in fours.
    const std::pair<const char *, const char *> filters[]
        = {{"&useTyp=Y", "4"}, {"&useTyp=N", "4"}, {"&useTyp=T", "8"}, {"", "16"}};
    for (const auto &[filter, count] : filters) {
        const auto answer = get(*m_service, list + "&itemNm=&curPageNo=1&pageSize=15" + filter);
        QCOMPARE(answer->text("totCnt"), std::string(count));
    }
    // An unknown user code gets no items, whatever else the answer says.
    const auto stranger = get(*m_service, "/CommonGetItemListAction.olm?pnsCd=Pnobody&itemNm=&curPageNo=1&pageSize=15");
    QVERIFY(!stranger->root.child("list").first_child());
}

// Tries to fetch an existing item with a wrong key, and then as another user with a valid login.
// Unlike the XML actions, the download reports a refusal through the HTTP status.
void TestReferenceService::downloadRefused()
{
    const Session demo = demoLogin(*m_service);
    const Session korean = loginAs(*m_service, kKoreanUser, kKoreanPassword);
    PackageFixture package;
    package.title = QStringLiteral("내 상품");
    const std::string itemId = uploadProduct(*m_service, demo, package);
    // Without an existing item both requests could fail for the wrong reason.
    QVERIFY(!itemId.empty());

    const auto wrongKey = get(*m_service,
        "/CommonGetZipDownAction.olm?itemId=" + itemId
            + "&userId=demo&key=" + loginKey(QStringLiteral("demo"), QStringLiteral("x")));
    QVERIFY(wrongKey->status >= 400);
    const auto otherUser = get(
        *m_service, "/CommonGetZipDownAction.olm?itemId=" + itemId + "&userId=" + korean.userId + "&key=" + korean.key);
    QVERIFY(otherUser->status >= 400);
}

void TestReferenceService::versionFileAndUpdates()
{
    const auto version = get(*m_service, "/editor/version_user.ini");
    QCOMPARE(version->status, 200);
    // The whole text is compared, with the section name, the order of the lines and the CR LF
    // ends.
    QCOMPARE(version->body,
        "[LmEditor]\r\nVersion=1209250\r\nURL=http://" + m_service->host().toStdString()
            + "/updates/lumetra-update.zip\r\n");

    // Written while the service is running, so the file must be found without a restart. QFile
    // does not create folders, so "updates" has to exist already.
    QFile archive(m_service->dataFolder() + QStringLiteral("/updates/lumetra-update.zip"));
    QVERIFY(archive.open(QIODevice::WriteOnly));
    archive.write(QByteArray(100000, 'u'));
    // Flushes the buffer; until then the service might read a shorter file.
    archive.close();
    httplib::Client client("127.0.0.1", m_service->port());
    const auto download = client.Get("/updates/lumetra-update.zip");
    QVERIFY(download);
    QCOMPARE(download->status, 200);
    QCOMPARE(download->get_header_value("Content-Length"), std::string("100000"));
    QCOMPARE(download->body, std::string(100000, 'u'));

    // "%2F" stands for a slash and "%2E" for a dot, so the first path decodes to "../lumetra.db".
    // Paths that lead out of the folder get the same 404 as a file that does not exist.
    for (const char *outside :
        {"/updates/..%2Flumetra.db", "/updates/..", "/updates/%2E%2E%2Fversion_user.ini", "/updates/missing.zip"})
        QVERIFY2(get(*m_service, outside)->status == 404, outside);
}

void TestReferenceService::buttonImages()
{
    for (const char *name : {"lmi01.png", "lmi02.png", "lmi03.png"}) {
        const auto image = get(*m_service, std::string("/images/") + name);
        QCOMPARE(image->status, 200);
        // Data that cannot be decoded gives a null image with width 0.
        QVERIFY(QImage::fromData(QByteArray::fromStdString(image->body), "PNG").width() > 0);
    }
    QCOMPARE(get(*m_service, "/images/lmi04.png")->status, 404);
}

// Checks the service's local replacement for the Facebook login, posting and user query, all tied
// to the token "demo-token".
void TestReferenceService::facebookStandIn()
{
    // The login page returns the token in the fragment of the service's own success page.
    const auto login = get(*m_service, "/facebook/dialog/oauth?client_id=1&redirect_uri=http://elsewhere.example/");
    QCOMPARE(login->status, 200);
    QVERIFY(login->body.find("href=\"/facebook/connect/login_success.html#access_token=demo-token&amp;")
        != std::string::npos);
    // The redirect address of the request must not turn up anywhere in the page.
    QVERIFY(login->body.find("elsewhere") == std::string::npos);
    QCOMPARE(get(*m_service, "/facebook/connect/login_success.html")->status, 200);

    httplib::Client client("127.0.0.1", m_service->port());
    const auto refused = client.Post("/facebook/me/feed", "access_token=&name=x", "application/x-www-form-urlencoded");
    QVERIFY(refused);
    // An empty token counts as none.
    QCOMPARE(refused->status, 403);
    const auto first = client.Post("/facebook/me/feed", "access_token=demo-token", "application/x-www-form-urlencoded");
    const auto second
        = client.Post("/facebook/me/feed", "access_token=demo-token", "application/x-www-form-urlencoded");
    QVERIFY(first && second);
    QCOMPARE(first->status, 200);
    QVERIFY(first->body.starts_with("{\"id\":\""));
    // Two equal posts must get different ids.
    QVERIFY(first->body != second->body);

    QCOMPARE(get(*m_service, "/facebook/method/fql.query?format=json&query=q")->status, 403);
    const auto user = get(*m_service, "/facebook/method/fql.query?access_token=demo-token&format=json&query=q");
    QCOMPARE(user->status, 200);
    QVERIFY(user->body.find("\"uid\":1000") != std::string::npos);
}

// Gives the tests an application object without a GUI, which is enough for QImage. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestReferenceService)
#include "tst_referenceservice.moc"

/*
 * Runs login, category, product key, upload, list and download calls against one reference service
 * shared by the whole run. The setup logs in the demo user and keeps the code it gets back in
 * m_pnsCd, which the category, product key and demo upload tests pass on. Uploads stay with the
 * service between tests, so the expected list counts depend on what has been uploaded for that
 * user. The two upload tests fetch a product key, write a package under it, send it, decode the
 * answer and then look the item up.
 */
#include "packagefixture.h"
#include "referenceservice.h"
#include "service/loginkey.h"
#include "service/obhttpdown.h"
#include "service/obhttpfileup.h"
#include "service/openitemarray.h"
#include "service/serviceapi.h"
#include "service/serviceget.h"
#include "service/serviceurls.h"
#include "support/categoryarray.h"
#include "support/uploadanswer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Hangul lies outside Latin-1, so this account fails if a call narrows the ID or password to that
// set on the way.
const QString kKoreanUser = QStringLiteral("김판매");
const QString kKoreanPassword = QStringLiteral("가나다123");

QString demoUser()
{
    return QString::fromLatin1(ReferenceService::kDemoUser);
}

QString demoPassword()
{
    return QString::fromLatin1(ReferenceService::kDemoPassword);
}

} // namespace

// The service calls as the editor makes them, against the reference service.
class TestServiceRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void login_data();
    void login();
    void categoryLevels();
    void productKeyNeedsThePassword();
    void uploadListAndDownload();
    void uploadAsKoreanUser();

private:
    ReferenceService m_service;
    // Belongs to the demo user's login. The Korean user's test logs in by itself and passes its
    // own local code instead.
    QString m_pnsCd;
};

void TestServiceRoundTrip::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions, so none runs without a service or
    // a login.
    QVERIFY(m_service.addUser(kKoreanUser, kKoreanPassword));
    QVERIFY(m_service.start());
    QString error;
    QVERIFY(ServiceApi::Login(m_service.host(), demoUser(), demoPassword(), m_pnsCd, error));
}

void TestServiceRoundTrip::cleanupTestCase()
{
    m_service.stop();
}

void TestServiceRoundTrip::login_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << demoUser() << demoPassword() << true;
    QTest::newRow("wrong password") << demoUser() << "demo4321" << false;
    QTest::newRow("Korean user ID") << kKoreanUser << kKoreanPassword << true;
    // This password is right for the demo user, so the row shows that a password must match its
    // own user and not just exist.
    QTest::newRow("Korean user ID, wrong password") << kKoreanUser << demoPassword() << false;
}

void TestServiceRoundTrip::login()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QString pnsCd;
    QString error;
    QCOMPARE(ServiceApi::Login(m_service.host(), userId, password, pnsCd, error), accepted);
    // The code is filled exactly when the login is accepted: for "wrong password", accepted is
    // false and pnsCd must be empty.
    QCOMPARE(pnsCd.isEmpty(), !accepted);
    // A refusal carries the service's own words for the login dialog to show.
    QCOMPARE(error.isEmpty(), accepted);
}

void TestServiceRoundTrip::categoryLevels()
{
    // Parent "0" asks for the top level; the loop then steps down through the first category it
    // finds.
    QString parent = QStringLiteral("0");
    for (int level = 1; level <= 3; ++level) {
        CCategoryArray categories;
        QVERIFY(ServiceApi::GetCategories(m_service.host(), parent, m_pnsCd, categories));
        // Stops the test on an empty list, before GetAt(0) would read an entry that is not there.
        QVERIFY(categories.GetCount() > 0);
        QVERIFY(!categories.GetAt(0).name.isEmpty());
        // Levels 1 and 2 must report type 1 and level 3 type 2, the leaf.
        QCOMPARE(categories.GetAt(0).type, level < 3 ? 1 : 2);
        parent = categories.GetAt(0).id;
    }
    CCategoryArray belowLeaf;
    // Asking below a leaf is a successful call with an empty list, not a failure.
    QVERIFY(ServiceApi::GetCategories(m_service.host(), parent, m_pnsCd, belowLeaf));
    QCOMPARE(belowLeaf.GetCount(), 0);
}

void TestServiceRoundTrip::productKeyNeedsThePassword()
{
    QString first;
    QString second;
    QVERIFY(ServiceApi::GetProductKey(m_service.host(), demoUser(), demoPassword(), m_pnsCd, first));
    QVERIFY(ServiceApi::GetProductKey(m_service.host(), demoUser(), demoPassword(), m_pnsCd, second));
    // Two requests with the same login must give different keys, so a key cannot be reused for a
    // second product.
    QVERIFY(!first.isEmpty() && first != second);
    QString refused;
    QVERIFY(!ServiceApi::GetProductKey(m_service.host(), demoUser(), QStringLiteral("guess"), m_pnsCd, refused));
}

void TestServiceRoundTrip::uploadListAndDownload()
{
    const QString host = m_service.host();
    PackageFixture package;
    // The key goes straight into the package before it is written, so the detail page, the list
    // entry and the download can all be checked against the same ID.
    QVERIFY(ServiceApi::GetProductKey(host, demoUser(), demoPassword(), m_pnsCd, package.itemId));
    package.title = QStringLiteral("원목 탁자");
    package.categoryPaths = {QStringLiteral("가구/인테리어|거실가구|탁자")};
    package.tempSave = 'Y';
    package.photographs = 3;
    // The folder and the archive in it are deleted when this goes out of scope, so it has to
    // outlive the upload and the later read of the file.
    QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("upload.zip"));
    QVERIFY(package.write(archive));

    const QString loginKey = ServiceApi::LoginKey(demoUser(), demoPassword());
    CObHttpFileUp uploader;
    QByteArray body;
    QVERIFY(uploader.UploadFile(
        ServiceUrls::UploadFileName(demoUser(), m_pnsCd, loginKey), archive, ServiceUrls::PackageUpload(host), body));
    CUploadAnswer answer;
    QString error;
    QVERIFY2(ServiceApi::DecodeUploadAnswer(body, answer, error), qPrintable(error));
    QCOMPARE(answer.LmiUrl, ServiceUrls::DetailPage(host, package.itemId));
    QVERIFY(!answer.key1.isEmpty() && !answer.key2.isEmpty());

    COpenItemArray items;
    // The search word is just the second word of the title 원목 탁자, so the item must be found
    // without its full title.
    QVERIFY(ServiceApi::GetItemList(host, 1, m_pnsCd, QStringLiteral("탁자"), ServiceUrls::kAllUseTypes, items));
    QCOMPARE(items.GetCount(), 1);
    QCOMPARE(items.totCnt, 1);
    QCOMPARE(items.maxPage, 1);
    // A reference into items: the second GetItemList call below refills that array, so item must
    // not be used after it.
    const COpenItem &item = items.GetAt(0);
    QCOMPARE(item.itemId, package.itemId);
    QCOMPARE(item.itemNm, package.title);
    // On an item this is the number of photographs, 3 here; on the array the same name counts the
    // matching items, 1 here.
    QCOMPARE(item.totCnt, 3);
    QCOMPARE(item.key1, answer.key1);
    QVERIFY(ServiceApi::GetItemList(host, 1, m_pnsCd, QString(), QLatin1Char('T'), items));
    QCOMPARE(items.GetCount(), 0); // published, not a temporary save

    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray sent = file.readAll();
    CObHttpDown download(QString::fromLatin1(ServiceApi::kAgentName));
    QVERIFY(download.Request(ServiceUrls::PackageDownload(host, package.itemId, demoUser(), loginKey), true));
    QCOMPARE(download.GetContentLength(), sent.size());
    const auto received = download.ReadAll(sent.size(), 10240, false, 1024);
    QVERIFY(received);
    // Comparing whole contents catches changed bytes that the length check above would let
    // through.
    QCOMPARE(*received, sent);
}

// The upload names its part after the user in the code page, so a Korean ID arrives in those bytes.
void TestServiceRoundTrip::uploadAsKoreanUser()
{
    const QString host = m_service.host();
    QString pnsCd;
    QString error;
    QVERIFY(ServiceApi::Login(host, kKoreanUser, kKoreanPassword, pnsCd, error));
    PackageFixture package;
    QVERIFY(ServiceApi::GetProductKey(host, kKoreanUser, kKoreanPassword, pnsCd, package.itemId));
    package.title = QStringLiteral("한글 상품");
    QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("upload.zip"));
    QVERIFY(package.write(archive));

    CObHttpFileUp uploader;
    QByteArray body;
    const QString name
        = ServiceUrls::UploadFileName(kKoreanUser, pnsCd, ServiceApi::LoginKey(kKoreanUser, kKoreanPassword));
    QVERIFY(uploader.UploadFile(name, archive, ServiceUrls::PackageUpload(host), body));
    CUploadAnswer answer;
    QVERIFY2(ServiceApi::DecodeUploadAnswer(body, answer, error), qPrintable(error));
    COpenItemArray items;
    // With no search word the list holds whatever this user has uploaded, so another upload for
    // the same account would break the count of 1.
    QVERIFY(ServiceApi::GetItemList(host, 1, pnsCd, QString(), ServiceUrls::kAllUseTypes, items));
    QCOMPARE(items.GetCount(), 1);
    QCOMPARE(items.GetAt(0).itemNm, package.title);
}

// Runs under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestServiceRoundTrip)
#include "tst_serviceroundtrip.moc"

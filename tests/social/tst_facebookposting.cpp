/*
 * Plays a seller announcing a product and checks what arrived at servers on this machine: logins
 * counted, bodies posted, records made. The servers are members that initTestCase starts once and
 * the tests share, so their counters run on from test to test; a test reads a counter before it
 * acts and compares the difference. A login return or lookup answer given to m_facebook also stays
 * until it is replaced, so tests that log in set their own return first. Dialogs and message boxes
 * are answered by a ModalPlayer, which has to exist before the call that opens them.
 */
#include "../workflow/workflowfixture.h"
#include "browserstandin.h"
#include "dialogs/save2dlg.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "facebookstandin.h"
#include "product/openproduct.h"
#include "referenceservice.h"
#include "service/curleasy.h"
#include "service/obhttpdown.h"
#include "service/serviceurls.h"
#include "skin/obimgbutton.h"
#include "social/facebooklogindlg.h"
#include "social/facebookloginprocess.h"
#include "social/facebookposter.h"
#include "startedprogram.h"
#include "workflow/productworkflow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <atomic>

namespace {

const QString kUser = QString::fromLatin1(ReferenceService::kDemoUser);
const QString kPassword = QString::fromLatin1(ReferenceService::kDemoPassword);
// QtWebEngine starts its browser process on first use, which can take a while on a busy machine.
constexpr int kBrowserTimeoutMs = 30000;

// The form in which ModalPlayer::seen() lists a message box. Dialogs are listed by their class
// name instead, such as CSave2Dlg.
QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

// One form argument of a body as sent, still encoded.
QByteArray formValue(const QByteArray &body, const QByteArray &name)
{
    // Splitting at & first and asking for the = after the name keeps a name from matching inside
    // another argument: in "a=1&link=2" the name "link" gives "2". Expected values have to go
    // through CFacebookClient::Encode before they are compared.
    for (const QByteArray &pair : body.split('&')) {
        if (pair.startsWith(name + '='))
            return pair.mid(name.size() + 1);
    }
    // Kept apart from an empty value, because one test expects an access_token that is sent but
    // empty: "access_token=" gives "", and a body without the argument gives this text.
    return "(absent)";
}

// The box is ticked before OK is pressed, so that the choice is in place when the options are
// accepted.
ModalPlayer::Step tickFacebookAndSave()
{
    return [](QWidget *window) {
        // A window of another class gives null here; QVERIFY2 then records the failure and leaves
        // the lambda before the pointer is used.
        auto *options = qobject_cast<CSave2Dlg *>(window);
        QVERIFY2(options, "the save options were expected");
        options->GetFacebookBox()->setChecked(true);
        QTest::mouseClick(options->GetOkButton(), Qt::LeftButton);
    };
}

} // namespace

// Announcing a saved product on Facebook: the login window in QtWebEngine, the post, the lookup
// and the post record, against a stand-in for Facebook.
class TestFacebookPosting final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void loginEndsWithWhatTheReturnCarries_data();
    void loginEndsWithWhatTheReturnCarries();
    void closingTheLoginGivesNothing();
    void loginOverTlsTrustsTheExtraAuthority_data();
    void loginOverTlsTrustsTheExtraAuthority();
    void savingLogsInOncePostsAndRecords();
    void refusedPostOffersTheSharePage_data();
    void refusedPostOffersTheSharePage();
    void lookupWithoutUidStopsSilently();
    void withoutAppIdOpensTheSharePage();
    void withoutABrowserTheShareAddressIsOnTheClipboard();
    void loginProgramFailuresAreTold_data();
    void loginProgramFailuresAreTold();
    void loginProgramIsHandedTheExtraAuthority();

private:
    // A product saved as item 77, answered by the upload with a link and a picture address.
    std::unique_ptr<COpenProduct> savedProduct();
    QString shareAddress() const;

    FacebookStandIn m_facebook;
    ReferenceService m_service;
    // Stands in for the service's post record where the product need not exist there.
    LocalHttpServer m_records;
    // Raised in the request handler on a thread of the HTTP server and read by the tests on the
    // main thread, hence atomic.
    std::atomic<int> m_recorded = 0;
    // Holds the products' working files and the login programs' paths; the folder is deleted with
    // the test object.
    QTemporaryDir m_workFolder;
    QWidget m_window;
};

void TestFacebookPosting::initTestCase()
{
    QVERIFY(m_facebook.start());
    QVERIFY(m_service.start());
    // The route is added before the server starts, so the handlers do not change while requests
    // are being served.
    m_records.server().Get("/InsertEdiItemComments.olm", [this](const httplib::Request &, httplib::Response &res) {
        ++m_recorded;
        res.set_content("<Result>Success</Result>", "text/xml");
    });
    QVERIFY(m_records.start());
    m_window.show();
}

std::unique_ptr<COpenProduct> TestFacebookPosting::savedProduct()
{
    auto product = std::make_unique<COpenProduct>(m_workFolder.path());
    // shareAddress() is built for the same item 77; change both together, or the comparisons of
    // the opened address fail.
    product->Header().itemID = QStringLiteral("77");
    product->Header().title = QStringLiteral("원목 탁자");
    // Setting the answer by hand stands for a finished upload, so the poster can be tested without
    // the editor or a real upload.
    CUploadAnswer answer;
    answer.success = true;
    answer.LmiUrl = QStringLiteral("http://shop.example/v?itemId=77");
    answer.LmiPath = QStringLiteral("http://shop.example/p/77_0001.lmi");
    product->SetUploadAnswer(answer);
    return product;
}

// The address a poster is expected to open: the product's detail page, encoded as the u argument
// of the share page. It uses the host of m_records, so it fits only posters created with that
// host.
QString TestFacebookPosting::shareAddress() const
{
    return m_facebook.url(QStringLiteral("/sharer/sharer.php?u="))
        + CFacebookClient::Encode(ServiceUrls::DetailPage(m_records.host(), QStringLiteral("77")));
}

// The token comes in the fragment after #, the code in the query after ?. Each row expects the
// other value to be empty, so a value taken from the wrong part shows up.
void TestFacebookPosting::loginEndsWithWhatTheReturnCarries_data()
{
    QTest::addColumn<QString>("loginReturn");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("token");
    QTest::newRow("token") << "#access_token=T&expires_in=0"
                           << ""
                           << "T";
    QTest::newRow("code only") << "?code=C"
                               << "C"
                               << "";
}

void TestFacebookPosting::loginEndsWithWhatTheReturnCarries()
{
    QFETCH(QString, loginReturn);
    QFETCH(QString, code);
    QFETCH(QString, token);
    m_facebook.setLoginReturn(loginReturn);
    const CFacebookClient client(m_facebook.settings());
    CFacebookLoginDlg login(client.LoginAddress(), &m_window);
    // The spy is connected before show(), so that the end of the dialog cannot be missed.
    QSignalSpy finished(&login, &QDialog::finished);
    login.show();
    QCOMPARE(login.windowTitle(), QStringLiteral("페이스북 로그인"));
    // The window is shown rather than run with exec(), and the pages load in another process, so
    // the test keeps the event loop turning until finished arrives.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kBrowserTimeoutMs);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(login.GetLogin().code, code);
    QCOMPARE(login.GetLogin().accessToken, token);
}

void TestFacebookPosting::closingTheLoginGivesNothing()
{
    m_facebook.setLoginReturn(QString());
    const CFacebookClient client(m_facebook.settings());
    CFacebookLoginDlg login(client.LoginAddress(), &m_window);
    QSignalSpy loaded(login.GetView(), &QWebEngineView::loadFinished);
    QSignalSpy finished(&login, &QDialog::finished);
    login.show();
    // The success page without a code or token leaves the window open until the seller closes it.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kBrowserTimeoutMs);
    QCOMPARE(login.GetView()->url(), QUrl(m_facebook.url(QStringLiteral("/connect/login_success.html"))));
    // Loading the page must not end the dialog by itself. close() below rejects it within the
    // call, which is why the count is compared without waiting.
    QVERIFY(finished.isEmpty());
    login.close();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(!login.GetLogin().Found());
}

void TestFacebookPosting::loginOverTlsTrustsTheExtraAuthority_data()
{
    QTest::addColumn<bool>("authoritySet");
    QTest::newRow("the service's authority named") << true;
    QTest::newRow("no authority named") << false;
}

// The login page of a self-hosted service over TLS opens in the login window when the authority the
// program trusts beside the system's store issued its certificate, and not otherwise.
void TestFacebookPosting::loginOverTlsTrustsTheExtraAuthority()
{
    QFETCH(bool, authoritySet);
    // The fixture's certificate for 127.0.0.1 is its own authority.
    const QString certificate = QStringLiteral(LUMETRA_FIXTURES "/tls/cert.pem");
    ReferenceService secure;
    secure.useCertificate(certificate, QStringLiteral(LUMETRA_FIXTURES "/tls/key.pem"));
    QVERIFY(secure.start());
    // The setting belongs to the whole program, not to one window, and is made before the login
    // window exists so that its page loads under it.
    CurlEasy::SetExtraCaFile(authoritySet ? certificate : QString());
    FacebookSettings settings = m_facebook.settings();
    settings.webBase = secure.url(QStringLiteral("/facebook"));
    const CFacebookClient client(settings);
    CFacebookLoginDlg login(client.LoginAddress(), &m_window);
    QSignalSpy loaded(login.GetView(), &QWebEngineView::loadFinished);
    login.show();

    // loadFinished comes for a refused certificate as well, with false as its argument. Both rows
    // can therefore wait for the same signal and differ only in the value compared below.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kBrowserTimeoutMs);
    // Cleared ahead of the comparison, which returns on a mismatch and would leave the authority
    // set for later tests.
    CurlEasy::SetExtraCaFile(QString());
    QCOMPARE(loaded.first().first().toBool(), authoritySet);
    login.close();
}

// Goes the whole way through the editor: Save opens the options, the ticked box has the announcer
// post after the upload, and the post is then recorded. The second round shows that the poster
// keeps its token between saves.
void TestFacebookPosting::savingLogsInOncePostsAndRecords()
{
    m_facebook.setLoginReturn(QStringLiteral("#access_token=T&expires_in=0"));
    WorkflowFixture editor(m_service.host(), kUser, kPassword);
    CFacebookPoster poster(&editor.Main(), m_service.host(), m_facebook.settings());
    editor.Workflow().SetAnnouncer(&poster);
    editor.MakeProduct(QStringLiteral("원목 탁자 세트"), 1);
    const int logins = m_facebook.logins();
    const qsizetype posts = m_facebook.feedBodies().size();

    for (int save = 1; save <= 2; ++save) {
        ModalPlayer player({tickFacebookAndSave()});
        // The upload window is let through and does not count as a step, so seen() lists the save
        // options alone.
        player.Pass("CFileUploadDlg");
        // Each round needs a change of its own: the wait below ends when the modified flag clears,
        // and on an unchanged product it would end before anything was saved.
        editor.ChangeDetails();
        editor.Click(IdSave);
        // The browser's time limit applies because the first save includes the login in
        // QtWebEngine.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.Main().Product().IsModified(), kBrowserTimeoutMs);
        QCOMPARE(player.seen(), QStringList {"CSave2Dlg"});
        // Logged in at the first save only; every save posts.
        QCOMPARE(m_facebook.logins(), logins + 1);
        QCOMPARE(m_facebook.feedBodies().size(), posts + save);
    }
    const COpenProduct &product = editor.Main().Product();
    // The last body belongs to the second save, so the token checked in it is the one kept from
    // the first login.
    const QByteArray body = m_facebook.feedBodies().constLast();
    QCOMPARE(formValue(body, "access_token"), QByteArray("T"));
    QCOMPARE(formValue(body, "name"), CFacebookClient::Encode(QStringLiteral("원목 탁자 세트")).toLatin1());
    QVERIFY(!product.GetUploadAnswer().LmiUrl.isEmpty());
    QCOMPARE(formValue(body, "link"), CFacebookClient::Encode(product.GetUploadAnswer().LmiUrl).toLatin1());
    QCOMPARE(m_facebook.lookupTokens().constLast(), QStringLiteral("T"));

    // The service shows both posts on the product's detail page.
    const std::optional<QByteArray> page = FetchUrl(ServiceUrls::DetailPage(m_service.host(), product.Header().itemID));
    QVERIFY(page);
    const QString detail = QString::fromUtf8(*page);
    // Counted rather than just looked for: 2 means one record for each save, so a lost record and
    // a doubled one both fail.
    QCOMPARE(detail.count(QStringLiteral("홍 길동 (hong@example.com) 123_456")), 2);
}

void TestFacebookPosting::refusedPostOffersTheSharePage_data()
{
    QTest::addColumn<QString>("loginReturn");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QByteArray>("tokenSent");
    QTest::newRow("code only: posted without a token") << "?code=C" << false << true << QByteArray();
    QTest::newRow("refused with a token") << "#access_token=T" << true << true << QByteArray("T");
    QTest::newRow("share page declined") << "#access_token=T" << true << false << QByteArray("T");
}

void TestFacebookPosting::refusedPostOffersTheSharePage()
{
    QFETCH(QString, loginReturn);
    QFETCH(bool, refuse);
    QFETCH(bool, accept);
    QFETCH(QByteArray, tokenSent);
    m_facebook.setLoginReturn(loginReturn);
    m_facebook.setRefuseFeed(refuse);
    const int recorded = m_recorded;
    BrowserStandIn browser;
    CFacebookPoster poster(&m_window, m_records.host(), m_facebook.settings());
    // The answers are used in order: the first closes the message about the failed post, the
    // second answers the question that follows it.
    ModalPlayer player({ModalPlayer::Answer(), ModalPlayer::Answer(accept ? QMessageBox::Yes : QMessageBox::No)});
    const std::unique_ptr<COpenProduct> product = savedProduct();

    QVERIFY(!poster.PostToFacebook(*product));
    m_facebook.setRefuseFeed(false);
    QCOMPARE(player.seen(),
        (QStringList {message(CFacebookPoster::kPostFailedText), message(CFacebookPoster::kOfferShareQuestion)}));
    QCOMPARE(formValue(m_facebook.feedBodies().constLast(), "access_token"), tokenSent);
    QCOMPARE(browser.opened, accept ? QList<QUrl> {QUrl(shareAddress())} : QList<QUrl> {});
    QCOMPARE(m_recorded.load(), recorded);
}

// The post itself goes out, but the lookup names no uid: nothing is recorded, PostToFacebook
// returns false and the seller sees no message.
void TestFacebookPosting::lookupWithoutUidStopsSilently()
{
    m_facebook.setLoginReturn(QStringLiteral("#access_token=T"));
    m_facebook.setLookupAnswer(R"([{"name":"홍 길동","email":"hong@example.com"}])");
    const int recorded = m_recorded;
    const qsizetype posts = m_facebook.feedBodies().size();
    CFacebookPoster poster(&m_window, m_records.host(), m_facebook.settings());
    // A player without steps is here to prove, by an empty seen(), that no window came up.
    ModalPlayer player;
    const std::unique_ptr<COpenProduct> product = savedProduct();

    QVERIFY(!poster.PostToFacebook(*product));
    QCOMPARE(m_facebook.feedBodies().size(), posts + 1);
    QVERIFY(player.seen().isEmpty());
    QCOMPARE(m_recorded.load(), recorded);

    // With the user found, the post is recorded, and the token of the first login serves again.
    m_facebook.setLookupAnswer(R"([{"uid":1,"name":"홍 길동","email":"hong@example.com"}])");
    // Read after the first post has logged in, so an unchanged count means the second post used
    // the kept token, although the return named no expires_in.
    const int logins = m_facebook.logins();
    QVERIFY(poster.PostToFacebook(*product));
    QCOMPARE(m_recorded.load(), recorded + 1);
    QCOMPARE(m_facebook.logins(), logins);
}

// Without an application ID there is neither login nor post: the share page opens without a
// question, and the result is still false.
void TestFacebookPosting::withoutAppIdOpensTheSharePage()
{
    FacebookSettings settings = m_facebook.settings();
    settings.appId.clear();
    const int logins = m_facebook.logins();
    const qsizetype posts = m_facebook.feedBodies().size();
    BrowserStandIn browser;
    CFacebookPoster poster(&m_window, m_records.host(), settings);
    ModalPlayer player;
    const std::unique_ptr<COpenProduct> product = savedProduct();

    QVERIFY(!poster.PostToFacebook(*product));
    QCOMPARE(browser.opened, QList<QUrl> {QUrl(shareAddress())});
    QCOMPARE(m_facebook.logins(), logins);
    QCOMPARE(m_facebook.feedBodies().size(), posts);
    QVERIFY(player.seen().isEmpty());
}

// No browser takes the share page: the seller is told, with the address on the clipboard.
void TestFacebookPosting::withoutABrowserTheShareAddressIsOnTheClipboard()
{
    FacebookSettings settings = m_facebook.settings();
    settings.appId.clear();
    CFacebookPoster poster(&m_window, m_records.host(), settings);
    // Emptied first, so that an address left there earlier cannot pass for the one expected.
    QGuiApplication::clipboard()->clear();
    ModalPlayer player({ModalPlayer::Answer()});
    const std::unique_ptr<COpenProduct> product = savedProduct();

    QVERIFY(!poster.PostToFacebook(*product));
    // The answer given to the player has been used up, so the message box really opened.
    QVERIFY(player.finished());
    QCOMPARE(
        player.seen(), QStringList {QStringLiteral("message: ") + CFacebookPoster::kNoBrowserText.arg(shareAddress())});
    QCOMPARE(QGuiApplication::clipboard()->text(), shareAddress());
}

// /bin/false ends with a failure code, which counts as the seller closing the window and is not
// told. /bin/true ends with success but prints no login, which is told as an abnormal end. The
// last path lies in a folder that does not exist, so the program cannot start.
void TestFacebookPosting::loginProgramFailuresAreTold_data()
{
    const QString missing = m_workFolder.filePath(QStringLiteral("no-such-folder/LmFacebookLogin"));
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("closed by the seller") << "/bin/false" << QStringList();
    QTest::newRow("ended without an answer")
        << "/bin/true" << QStringList {message(CFacebookLoginProcess::kEndedAbnormallyText)};
    QTest::newRow("missing") << missing << QStringList {message(CFacebookLoginProcess::kCannotStartText.arg(missing))};
}

// The login runs in a program of its own: whatever keeps it from logging in ends the post, and
// anything but the seller closing the window is told in a message.
void TestFacebookPosting::loginProgramFailuresAreTold()
{
    QFETCH(QString, program);
    QFETCH(QStringList, told);
    const qsizetype posts = m_facebook.feedBodies().size();
    CFacebookPoster poster(&m_window, m_records.host(), m_facebook.settings(), program);
    // In the row that tells nothing this answer stays unused, which is why the test compares
    // seen() and does not ask for finished().
    ModalPlayer player({ModalPlayer::Answer()});
    const std::unique_ptr<COpenProduct> product = savedProduct();

    QVERIFY(!poster.PostToFacebook(*product));
    QCOMPARE(player.seen(), told);
    QVERIFY(!poster.HasAccessToken());
    QCOMPARE(m_facebook.feedBodies().size(), posts);
}

// The login program trusts the self-hosted service's authority as the editor does: it is handed
// the file with the login page's address.
void TestFacebookPosting::loginProgramIsHandedTheExtraAuthority()
{
    // A recorder is installed under the login program's name; WaitForArguments reads back what it
    // was started with.
    const QString program = m_workFolder.filePath(CFacebookLoginProcess::kProgramName);
    QVERIFY(StartedProgram::Install(program));
    const QString authority = QStringLiteral(LUMETRA_FIXTURES "/tls/cert.pem");
    CurlEasy::SetExtraCaFile(authority);
    ModalPlayer player({ModalPlayer::Answer()}); // the recorder gives no answer
    CFacebookLoginProcess(&m_window, program).Run(QStringLiteral("https://127.0.0.1/facebook/dialog/oauth"));
    CurlEasy::SetExtraCaFile(QString());
    // Whole lists are compared, so the order counts: first the address, then the authority's file.
    QCOMPARE(StartedProgram::WaitForArguments(program),
        QStringList({QStringLiteral("https://127.0.0.1/facebook/dialog/oauth"), authority}));
}

// Written out instead of QTEST_MAIN, because the attribute has to be set before the application
// object is constructed.
int main(int argc, char *argv[])
{
    // QtWebEngine draws with the application's shared context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Holds a QWidget as a member, so it may be created only after the QApplication and has to go
    // before it, as the order of these two locals ensures.
    TestFacebookPosting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_facebookposting.moc"

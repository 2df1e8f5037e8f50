#include "facebookstandin.h"
#include "social/facebookclient.h"
#include "social/facebooksettings.h"
#include "support/textcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Arguments = std::vector<std::pair<QString, QString>>;

// Keeps the order, so comparing the result checks the sequence of the arguments as well as their
// presence.
QStringList names(const Arguments &arguments)
{
    QStringList found;
    for (const auto &argument : arguments)
        found << argument.first;
    return found;
}

// One form argument of a body as sent ("a=1&b=2"), still encoded.
QByteArray formValue(const QByteArray &body, const QByteArray &name)
{
    for (const QByteArray &pair : body.split('&')) {
        // The '=' belongs to the match: without it, "name" would also find an argument whose name
        // merely begins that way.
        if (pair.startsWith(name + '='))
            return pair.mid(name.size() + 1);
    }
    // Tells an argument that was left out from one sent with an empty value.
    return "(absent)";
}

// Only link and source vary between the tests. The first and last members stay empty, and
// FeedArguments() is expected to send nothing for them.
FacebookPost post(const QString &link, const QString &source)
{
    return {QString(), link, QStringLiteral("원목 탁자"), QStringLiteral("설명"), source,
        QStringLiteral("http://maker.example"), QString()};
}

} // namespace

// Facebook's side of an announcement without any window: encoding, what the login page's return
// address carries, the feed post and the user lookup against a stand-in, and the settings.
class TestFacebookClient final : public QObject
{
    Q_OBJECT

private slots:
    // If the server does not start, Qt Test skips all the test functions, so none of them has to
    // check for it.
    void initTestCase() { QVERIFY(m_facebook.start()); }

    void encodes_data();
    void encodes();
    void readsTheLoginReturn_data();
    void readsTheLoginReturn();
    void loginAnswerCarriesWhatWasFound_data();
    void loginAnswerCarriesWhatWasFound();
    void feedLeavesOutEmptyFields_data();
    void feedLeavesOutEmptyFields();
    void postsToTheFeed();
    void refusedOrUnreadableFeedAnswers();
    void cutsThePostId_data();
    void cutsThePostId();
    void looksTheUserUp();
    void parsesTheUser_data();
    void parsesTheUser();
    void settingsFromTheIniFile();

private:
    FacebookStandIn m_facebook;
};

// Only ASCII letters and digits pass unchanged; every other UTF-8 byte becomes %XX in capitals. A
// Hangul syllable takes three bytes, so "원" becomes %EC%9B%90, and a blank becomes %20, not '+'.
void TestFacebookClient::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("letters and digits stay") << "Ab09z"
                                             << "Ab09z";
    QTest::newRow("Korean with blanks") << "원목 탁자"
                                        << "%EC%9B%90%EB%AA%A9%20%ED%83%81%EC%9E%90";
    QTest::newRow("marks a form would keep") << "a-b_c.d~e*f"
                                             << "a%2Db%5Fc%2Ed%7Ee%2Af";
    QTest::newRow("form separators") << "a=1&b=2+3%"
                                     << "a%3D1%26b%3D2%2B3%25";
    // The limit itself is still allowed. One byte more gives an empty result, not a shortened
    // text.
    QTest::newRow("at the limit") << QString(CFacebookClient::kFieldLimit, u'x')
                                  << QString(CFacebookClient::kFieldLimit, u'x');
    QTest::newRow("one byte over") << QString(CFacebookClient::kFieldLimit + 1, u'x') << QString();
    // 3,414 Hangul syllables are 10,242 bytes in UTF-8 though only 3,414 characters.
    QTest::newRow("over in UTF-8 bytes") << QString(3414, u'가') << QString();
}

void TestFacebookClient::encodes()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(CFacebookClient::Encode(text), encoded);
}

// A key counts after '?', '#' or '&', and its value runs to the next '&' or to the end of the
// address. So "?code=C1&state=s" gives C1, and dots, dashes and underscores stay part of a token.
void TestFacebookClient::readsTheLoginReturn_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("token");
    const QString page = QStringLiteral("https://www.facebook.com/connect/login_success.html");
    QTest::newRow("token in the fragment") << page + "#access_token=T&expires_in=0"
                                           << ""
                                           << "T";
    QTest::newRow("token at the end") << page + "#access_token=AAB.c-d_e"
                                      << ""
                                      << "AAB.c-d_e";
    QTest::newRow("code only") << page + "?code=C"
                               << "C"
                               << "";
    QTest::newRow("code then state") << page + "?code=C1&state=s"
                                     << "C1"
                                     << "";
    QTest::newRow("both") << page + "#code=C&access_token=T&expires_in=0"
                          << "C"
                          << "T";
    // The browser passes through this address before the user has logged in. It must yield
    // nothing, or the login would seem finished too early.
    QTest::newRow("the login page itself") << "https://www.facebook.com/dialog/oauth?client_id=1&type=user_agent"
                                           << ""
                                           << "";
    // A key at the very start of the address does not count.
    QTest::newRow("key at the start") << "code=C"
                                      << ""
                                      << "";
}

void TestFacebookClient::readsTheLoginReturn()
{
    QFETCH(QString, address);
    QFETCH(QString, code);
    QFETCH(QString, token);
    const FacebookLogin login = CFacebookClient::ReadLoginAddress(address);
    QCOMPARE(login.code, code);
    QCOMPARE(login.accessToken, token);
    // Either value alone is enough for a login to count as found.
    QCOMPARE(login.Found(), !code.isEmpty() || !token.isEmpty());
}

void TestFacebookClient::loginAnswerCarriesWhatWasFound_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("token");
    QTest::newRow("token only") << ""
                                << "AAB.c-d_e";
    QTest::newRow("code only") << "C"
                               << "";
    // Line breaks, '=' and '&' inside a value must not be taken for the format's own separators,
    // and "%41" must come back as these three characters, not as "A".
    QTest::newRow("line breaks, signs and Korean") << "a\nb=c&d"
                                                   << "%41 토큰\r\n";
}

// The login program hands the login back over a pipe: what it writes reads back the same.
void TestFacebookClient::loginAnswerCarriesWhatWasFound()
{
    QFETCH(QString, code);
    QFETCH(QString, token);
    const FacebookLogin read = CFacebookClient::ReadLoginAnswer(CFacebookClient::LoginAnswer({code, token}));
    QCOMPARE(read.code, code);
    QCOMPARE(read.accessToken, token);
    // An empty answer, as from a program that ended without writing, has to read as no login.
    QVERIFY(!CFacebookClient::ReadLoginAnswer("").Found());
}

// The expected lists are in sending order, with the token first. An empty field is dropped
// together with its name, except for the caption.
void TestFacebookClient::feedLeavesOutEmptyFields_data()
{
    QTest::addColumn<FacebookPost>("post");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("whole upload answer") << post(QStringLiteral("http://h/v?i=1"), QStringLiteral("http://h/p/1"))
                                         << QStringList {
                                                "access_token", "link", "name", "description", "source", "caption"};
    QTest::newRow("empty LmiUrl and LmiPath")
        << post(QString(), QString()) << QStringList {"access_token", "name", "description", "caption"};
    // Every member is empty here, yet the caption remains beside the token.
    QTest::newRow("empty caption is sent") << FacebookPost {} << QStringList {"access_token", "caption"};
}

void TestFacebookClient::feedLeavesOutEmptyFields()
{
    QFETCH(FacebookPost, post);
    QFETCH(QStringList, expected);
    QCOMPARE(names(CFacebookClient::FeedArguments(QStringLiteral("T"), post)), expected);
}

void TestFacebookClient::postsToTheFeed()
{
    const CFacebookClient client(m_facebook.settings());
    QString postId;
    // The '/' and '+' in the token and the '&' in the link are deliberate: they show which parts
    // of the body are encoded and which are not.
    QCOMPARE(client.PostToFeed(QStringLiteral("T/k+1"), post(QStringLiteral("http://h/v?i=1&k=2"), QString()), postId),
        CFacebookClient::FeedResult::Posted);
    QCOMPARE(postId, QStringLiteral("123_456"));
    const QByteArray body = m_facebook.feedBodies().constLast();
    // The token goes as it stands; every field is UTF-8 and percent-encoded, blanks included.
    QVERIFY(body.startsWith("access_token=T/k+1&"));
    QCOMPARE(formValue(body, "name"), QByteArray("%EC%9B%90%EB%AA%A9%20%ED%83%81%EC%9E%90"));
    // An unencoded '&' would end the link after "i=1" and turn "k=2" into an argument of its own.
    QCOMPARE(formValue(body, "link"), QByteArray("http%3A%2F%2Fh%2Fv%3Fi%3D1%26k%3D2"));
    QCOMPARE(formValue(body, "caption"), QByteArray("http%3A%2F%2Fmaker%2Eexample"));
    // The post's source is empty, so the argument must be missing altogether.
    QCOMPARE(formValue(body, "source"), QByteArray("(absent)"));
}

void TestFacebookClient::refusedOrUnreadableFeedAnswers()
{
    QString postId = QStringLiteral("old");
    // A post without a token is refused.
    QCOMPARE(CFacebookClient(m_facebook.settings()).PostToFeed(QString(), post(QString(), QString()), postId),
        CFacebookClient::FeedResult::Refused);
    FacebookSettings nowhere = m_facebook.settings();
    // Nothing is expected to listen on port 1, so the connection itself fails. The caller gets the
    // same Refused as for an answer with an error status.
    nowhere.graphBase = QStringLiteral("http://127.0.0.1:1");
    QCOMPARE(CFacebookClient(nowhere).PostToFeed(QStringLiteral("T"), post(QString(), QString()), postId),
        CFacebookClient::FeedResult::Refused);
}

// Only a quoted id counts: blanks around the colon are skipped and the text between the quotes is
// taken, so { "id" : "9_8", ... } gives 9_8. A bare number, an answer without a colon and an empty
// answer all give an empty id.
void TestFacebookClient::cutsThePostId_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("postId");
    QTest::newRow("id member") << QByteArray(R"({"id":"123_456"})") << "123_456";
    QTest::newRow("blanks and more members") << QByteArray("{ \"id\" : \"9_8\", \"x\": \"y\" }") << "9_8";
    QTest::newRow("no colon") << QByteArray("true") << "";
    QTest::newRow("number id") << QByteArray(R"({"id":123})") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestFacebookClient::cutsThePostId()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, postId);
    QCOMPARE(CFacebookClient::CutPostId(answer), postId);
}

void TestFacebookClient::looksTheUserUp()
{
    const std::optional<FacebookUser> user = CFacebookClient(m_facebook.settings()).LookUpUser(QStringLiteral("T"));
    // QVERIFY leaves the function on failure, so the accesses below never touch an empty optional.
    QVERIFY(user);
    QCOMPARE(user->uid, qint64(100001));
    QCOMPARE(user->name, QStringLiteral("홍 길동"));
    QCOMPARE(user->email, QStringLiteral("hong@example.com"));
    QCOMPARE(user->picBig, QStringLiteral("http://pics.example/hong.jpg"));
    QCOMPARE(m_facebook.lookupTokens().constLast(), QStringLiteral("T"));
    QCOMPARE(m_facebook.lookupQueries().constLast(), CFacebookClient::kUserQuery);
}

// The uid decides whether there is a user at all. It may be a number or a text of digits, while a
// missing, null or object uid makes the whole answer count as not found.
void TestFacebookClient::parsesTheUser_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("whole") << QByteArray(R"([{"uid":7,"name":"홍","email":"e","pic_big":"p"}])") << true << "홍";
    QTest::newRow("uid as digits") << QByteArray(R"([{"uid":"7","name":"홍"}])") << true << "홍";
    // A name of the wrong type does not reject the user; it is merely left empty.
    QTest::newRow("name not a text") << QByteArray(R"([{"uid":7,"name":5}])") << true << "";
    QTest::newRow("without uid") << QByteArray(R"([{"name":"홍"}])") << false << "";
    QTest::newRow("null uid") << QByteArray(R"([{"uid":null,"name":"홍"}])") << false << "";
    QTest::newRow("uid not a number") << QByteArray(R"([{"uid":{"a":1}}])") << false << "";
    // The user has to be an object inside an array, so a bare object is refused even though it has
    // a uid.
    QTest::newRow("object, not array") << QByteArray(R"({"uid":7})") << false << "";
    QTest::newRow("empty array") << QByteArray("[]") << false << "";
    QTest::newRow("array of texts") << QByteArray(R"(["x"])") << false << "";
    QTest::newRow("not JSON") << QByteArray("<html>gone</html>") << false << "";
}

void TestFacebookClient::parsesTheUser()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, found);
    QFETCH(QString, name);
    const std::optional<FacebookUser> user = CFacebookClient::ParseUser(answer);
    QCOMPARE(user.has_value(), found);
    // The rows that expect no user have no name to compare.
    if (user)
        QCOMPARE(user->name, name);
}

void TestFacebookClient::settingsFromTheIniFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("LmEditor.ini"));
    // The file does not exist yet, and reading it must give the built-in settings rather than
    // fail.
    QCOMPARE(FacebookSettings::Read(path), FacebookSettings::BuiltIn());

    QFile ini(path);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Each entry tests a detail: the WebSite of another section must have no influence, the blanks
    // around "= 555" are dropped, and the slash at the end of GraphBase is removed. "Caption="
    // ends without a line break because its value is written separately.
    ini.write("[Setup]\r\nWebSite=127.0.0.1:8080\r\n[facebook]\r\nAppId = 555\r\n"
              "GraphBase=http://127.0.0.1:9/\r\nLookupBase=http://127.0.0.1:10\r\nCaption=");
    ini.write(TextCodec::toUserCodePage(QStringLiteral("루메트라 가게"))); // code page 949, as the whole file
    ini.write("\r\n");
    // Closing flushes the buffered text to disk; Read() opens the file by its path and could
    // otherwise find it incomplete.
    ini.close();
    const FacebookSettings read = FacebookSettings::Read(path);
    // Starts from the built-in values, so the comparison also shows that settings not named in the
    // file keep their defaults.
    FacebookSettings expected = FacebookSettings::BuiltIn();
    expected.appId = QStringLiteral("555");
    expected.graphBase = QStringLiteral("http://127.0.0.1:9");
    expected.lookupBase = QStringLiteral("http://127.0.0.1:10");
    expected.caption = QStringLiteral("루메트라 가게");
    QCOMPARE(read, expected);
}

QTEST_MAIN(TestFacebookClient)
#include "tst_facebookclient.moc"

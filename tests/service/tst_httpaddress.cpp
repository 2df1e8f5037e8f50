/*
 * Checks how a typed address is taken apart and written out again. Parsing yields the scheme,
 * host, port and target, or nothing when the address cannot be used; from the parts come one form
 * for libcurl and one for a browser. The tables fix the odd cases as well as the plain ones, so a
 * change to the parser shows up as a changed row. No network is needed, since the code only works
 * on text.
 */
#include "service/httpaddress.h"

#include <QTest>

class TestHttpAddress final : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void refused_data();
    void refused();
    void writtenOut_data();
    void writtenOut();
};

void TestHttpAddress::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("target");
    // False when the text ends at the host or port and the "/" in target was filled in.
    QTest::addColumn<bool>("namesTarget");

    // Without a scheme the address is plain HTTP on port 80, and the target runs from the first
    // slash to the end, query included.
    QTest::newRow("service call without scheme")
        << "shop.example.kr/CommonGetCateAction.olm?userid=a&key=b" << false << "shop.example.kr" << 80
        << "/CommonGetCateAction.olm?userid=a&key=b" << true;
    QTest::newRow("https in capitals") << "HTTPS://host.kr/x" << true << "host.kr" << 443 << "/x" << true;
    QTest::newRow("https with port") << "https://host.kr:8443/a?b=c" << true << "host.kr" << 8443 << "/a?b=c" << true;
    QTest::newRow("http, nothing after the host") << "http://host.kr" << false << "host.kr" << 80 << "/" << false;
    QTest::newRow("port, nothing after it")
        << "http://updates.example:81" << false << "updates.example" << 81 << "/" << false;
    QTest::newRow("Http mixed case, slashes in query")
        << "Http://h.kr/a/b?c=/d" << false << "h.kr" << 80 << "/a/b?c=/d" << true;
    QTest::newRow("prefix in capitals, port 8080")
        << "HTTP://updates.example:8080/x.zip" << false << "updates.example" << 8080 << "/x.zip" << true;
    // The scheme counts only in texts longer than eight characters. One character less and "http"
    // is read as the host, the colon as the start of a port without digits, hence 0, and the rest
    // as the target.
    QTest::newRow("nine characters: scheme seen") << "http://a/" << false << "a" << 80 << "/" << true;
    QTest::newRow("eight characters: no scheme") << "http://a" << false << "http" << 0 << "//a" << true;
    QTest::newRow("the prefix alone is not one") << "http://" << false << "http" << 0 << "//" << true;
    QTest::newRow("short https: no scheme") << "https:/x" << false << "https" << 0 << "/x" << true;
    // Splitting at the first colon would cut the IPv6 address apart.
    QTest::newRow("last colon splits the port") << "[::1]:8080/p" << false << "[::1]" << 8080 << "/p" << true;
    // Reading the port stops at the first character that is no digit, so "81x" gives 81.
    QTest::newRow("digits at the start of the port") << "host:81x/p" << false << "host" << 81 << "/p" << true;
    QTest::newRow("colon without digits") << "host:/p" << false << "host" << 0 << "/p" << true;
    QTest::newRow("host and port alone") << "127.0.0.1:8080" << false << "127.0.0.1" << 8080 << "/" << false;
}

void TestHttpAddress::parse()
{
    QFETCH(QString, text);
    const std::optional<HttpAddress> address = HttpAddress::Parse(text);
    // Ends the row here when nothing was parsed, before the address is dereferenced.
    QVERIFY(address);
    QTEST(address->secure, "secure");
    QTEST(address->host, "host");
    QTEST(address->port, "port");
    QTEST(address->target, "target");
    QTEST(address->namesTarget, "namesTarget");
}

void TestHttpAddress::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("scheme and no host") << "https:///x.zip";
    // 99999 lies above 65535, the highest port there is.
    QTest::newRow("port too large") << "http://h:99999/";
}

void TestHttpAddress::refused()
{
    QFETCH(QString, text);
    QVERIFY(!HttpAddress::Parse(text));
    // A text that cannot be parsed comes back from Absolute unchanged.
    QCOMPARE(HttpAddress::Absolute(text), text);
}

// What libcurl is given and what a browser is given: the scheme always, the port when it is not
// the scheme's own (a port of 0 connects to 80, also for TLS), the target as written.
void TestHttpAddress::writtenOut_data()
{
    QTest::addColumn<QString>("text");
    // These values are wrapped in QByteArray because Qt Test stores a bare literal as a QString,
    // which would not match the column.
    QTest::addColumn<QByteArray>("curlUrl");
    QTest::addColumn<QString>("absolute");

    QTest::newRow("no scheme") << "h.kr/a.olm?x=1" << QByteArray("http://h.kr:80/a.olm?x=1") << "http://h.kr/a.olm?x=1";
    QTest::newRow("port and path prefix")
        << "h.kr:8080/lm/p.olm" << QByteArray("http://h.kr:8080/lm/p.olm") << "http://h.kr:8080/lm/p.olm";
    QTest::newRow("https") << "https://h.kr/x" << QByteArray("https://h.kr:443/x") << "https://h.kr/x";
    QTest::newRow("https on port 80") << "https://h.kr:/x" << QByteArray("https://h.kr:80/x") << "https://h.kr:80/x";
    // An unescaped "#" would begin a fragment, which is not sent to a server. 한 is escaped by its
    // three UTF-8 bytes; the "?" stays, as it opens the query.
    QTest::newRow("what a URL cannot carry")
        << "h/a b#c?k=한" << QByteArray("http://h:80/a%20b%23c?k=%ED%95%9C") << "http://h/a b#c?k=한";
}

void TestHttpAddress::writtenOut()
{
    QFETCH(QString, text);
    const std::optional<HttpAddress> address = HttpAddress::Parse(text);
    QVERIFY(address);
    QTEST(address->CurlUrl(), "curlUrl");
    QTEST(HttpAddress::Absolute(text), "absolute");
}

QTEST_GUILESS_MAIN(TestHttpAddress)
#include "tst_httpaddress.moc"

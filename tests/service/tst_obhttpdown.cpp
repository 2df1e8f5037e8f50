/*
 * Runs the HTTP reader against real servers on the local machine. Request sends the request and
 * takes in the status, then ReadAll collects the body in a growing buffer or ReadStream hands it
 * out in chunks; hooks, a cancel flag and a stall limit can end either part early. One server
 * gives well-formed answers through httplib, while a raw one sends exactly the bytes it is given
 * and records the requests, which allows stalled answers and checks on single header lines. Both
 * are made anew for each test, so answers and recorded requests do not carry over.
 */
#include "localhttpserver.h"
#include "rawhttpserver.h"
#include "service/obhttpdown.h"
#include "support/textcodec.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

// Sent as the User-Agent of a GET; getSendsAgentAndNoBody spells the name out again, so change
// both together.
const QString kAgent = QStringLiteral("LmTest");

// Repeats the letters a to w, so offset 23 is 'a' again. 1000 and 1024 are no multiples of 23, so
// a chunk of that size that is lost, doubled or swapped shifts the letters and fails the
// comparison.
QByteArray patternBody(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + i % 23);
    return body;
}

// Records what the hooks see; stops at the chunk given (1-based), by hook result or cancel flag.
class RecordingDown final : public CObHttpDown
{
public:
    RecordingDown()
        : CObHttpDown(kAgent)
    { }
    // The position is noted before the answer is given, so the refused chunk is counted too:
    // refuseAt = 1 leaves exactly one position.
    bool OnProgress(qint64 total, qint64 current) override
    {
        totals.append(total);
        positions.append(current);
        return positions.size() != refuseAt;
    }
    // Keeps a copy of the data, so nothing here points into the reader's buffer after the hook
    // returns.
    bool OnReceive(qint64 total, qint64 current, const char *data, int length) override
    {
        totals.append(total);
        positions.append(current);
        received.append(data, length);
        // Only raises the flag and still returns true: the reader itself has to notice it before
        // it hands out another chunk.
        if (positions.size() == cancelAt)
            m_bCancel = true;
        // Runs inside the hook, so a function that blocks here holds back the chunks that follow.
        if (positions.size() == 1 && onFirstChunk)
            onFirstChunk();
        return positions.size() != refuseAt;
    }
    QList<qint64> totals;
    QList<qint64> positions;
    QByteArray received;
    // -1 never matches, because the count is at least 1 by the time it is compared.
    int refuseAt = -1;
    int cancelAt = -1;
    std::function<void()> onFirstChunk;
};

// The time since the server last moved a byte of its answer, as the server itself tells it: a
// reader that stops holds the server back once the line's buffers are full.
class QuietServer final
{
public:
    // The handler keeps a pointer to this object, which must therefore stay in place while the
    // server runs.
    explicit QuietServer(int size)
        : m_body(patternBody(size))
    {
        m_server.server().Get("/quiet", [this](const httplib::Request &, httplib::Response &response) {
            // httplib calls the provider again and again, with the offset reached and the length
            // still to send, until the whole body is out.
            response.set_content_provider(size_t(m_body.size()), "application/octet-stream",
                [this](size_t offset, size_t length, httplib::DataSink &sink) {
                    // Writes at most 64 KiB a call, so the time below is renewed often while data
                    // flows. Once the connection takes no more, the write blocks and the time
                    // stands still.
                    const bool written = sink.write(m_body.constData() + offset, std::min(length, kPiece));
                    m_lastMoved = Clock::now().time_since_epoch();
                    return written;
                });
        });
    }

    bool start()
    {
        // Starts the clock anew, so time spent before the start does not count as quiet.
        m_lastMoved = Clock::now().time_since_epoch();
        return m_server.start();
    }
    QString url() const { return m_server.url(QStringLiteral("/quiet")); }
    // Waits, up to a generous limit, until nothing has moved for that long; false at the limit.
    bool waitForQuiet(std::chrono::milliseconds quiet) const
    {
        const auto limit = Clock::now() + std::chrono::seconds(20);
        // Looks every 10 ms. A server that has sent its whole body looks just as quiet as one held
        // back, so the body must be larger than what the buffers in between can take.
        while (Clock::now() - Clock::time_point(m_lastMoved.load()) < quiet) {
            if (Clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kPiece = 64 * 1024;

    // Handed out by pointer, without a copy for each piece, so it must not change while it is
    // served.
    QByteArray m_body;
    LocalHttpServer m_server;
    // Written by the server's thread and read by the waiting one, hence atomic. It holds the time
    // since the clock's epoch, which waitForQuiet turns back into a time point.
    std::atomic<Clock::duration> m_lastMoved {};
};

} // namespace

class TestObHttpDown final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before, and cleanup after, each test function and each row of a table.
    void init();
    void cleanup();

    void targetReachesServerAsWritten();
    void statusDecides_data();
    void statusDecides();
    void bodyWithoutContentLength_data();
    void bodyWithoutContentLength();
    void readAllGrowsByItsStep();
    void readAllHookAborts();
    void readStreamDeliversChunks();
    void readStreamHonoursCancel_data();
    void readStreamHonoursCancel();
    void cancelEndsAStalledRead();
    void stalledConnectionIsGivenUp();
    void slowReaderIsNotCut();
    void formPostHeaderLinesAndBody();
    void emptyFormPost();
    void getSendsAgentAndNoBody();
    void tlsRequiresATrustedCertificate();
    void fetchUrl();
    void fetchLimited_data();
    void fetchLimited();

private:
    LocalHttpServer *m_server = nullptr;
    // Not started by init: a test sets the answer and starts it. Left alone, it serves as an
    // address where nobody listens.
    RawHttpServer *m_raw = nullptr;
};

void TestObHttpDown::init()
{
    m_server = new LocalHttpServer;
    m_raw = new RawHttpServer;
    auto &http = m_server->server();
    http.Get("/body", [](const httplib::Request &request, httplib::Response &response) {
        // Without a size the body has 50 bytes, which the redirection row in statusDecides_data
        // counts on.
        const int size = request.has_param("size") ? std::stoi(request.get_param_value("size")) : 50;
        const QByteArray body = patternBody(size);
        response.set_content(body.toStdString(), "application/octet-stream");
    });
    http.Get(R"(/status/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        response.status = std::stoi(request.matches[1]);
        // An answer with status 204 must not carry a body.
        if (response.status != 204)
            response.set_content("answer", "text/plain");
    });
    http.Get("/moved", [](const httplib::Request &, httplib::Response &response) { response.set_redirect("/body"); });
    http.Get("/moved-missing",
        [](const httplib::Request &, httplib::Response &response) { response.set_redirect("/status/404"); });
    http.Get("/loop", [](const httplib::Request &, httplib::Response &response) { response.set_redirect("/loop"); });
    http.Get("/chunked", [](const httplib::Request &, httplib::Response &response) {
        // The offset counts the bytes sent so far: calls at 0, 1000 and 2000 send a piece each,
        // and the one at 3000 ends the body. Each piece starts again at 'a'.
        response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink &sink) {
            if (offset < 3000)
                sink.write(patternBody(1000).constData(), 1000);
            else
                sink.done();
            return true;
        });
    });
    http.Get("/endless", [](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink &sink) {
            // The write fails once the client has closed the connection, and returning false ends
            // the provider.
            return sink.write(patternBody(1000).constData(), 1000); // until the reader goes away
        });
    });
    // Answers with the target as it came over the line, before any decoding.
    http.Get(R"(/echo/.*)", [](const httplib::Request &request, httplib::Response &response) {
        response.set_content(request.target, "text/plain");
    });
    QVERIFY(m_server->start());
}

void TestObHttpDown::cleanup()
{
    delete m_server;
    delete m_raw;
}

void TestObHttpDown::targetReachesServerAsWritten()
{
    CObHttpDown http(kAgent);
    const QString object = QStringLiteral("/echo/a/../b?q=x y&t=%41&k=한");
    QVERIFY(http.Request(m_server->host() + object, true));
    const auto body = http.ReadAll(100, 100, false, 1024);
    QVERIFY(body);
    // The dot segments stay and %41 is neither decoded nor escaped a second time; only the space
    // and the Korean letter are escaped.
    QCOMPARE(*body, QByteArray("/echo/a/../b?q=x%20y&t=%41&k=%ED%95%9C"));
    // The address kept by the object still holds the target as it was given, without the escapes.
    QCOMPARE(http.GetAddress().target, object);

    CObHttpDown tooLarge(kAgent);
    // In 16 bits this port would wrap round to that of the running server, 105536 to 40000 for
    // example, and the request would succeed. It has to be refused instead.
    QVERIFY(!tooLarge.Request(QStringLiteral("http://127.0.0.1:%1/body").arg(m_server->port() + 65536), true));
}

void TestObHttpDown::statusDecides_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("200") << "/status/200" << true << QByteArray("answer");
    QTest::newRow("204") << "/status/204" << true << QByteArray();
    QTest::newRow("404") << "/status/404" << false << QByteArray();
    QTest::newRow("500") << "/status/500" << false << QByteArray();
    QTest::newRow("redirect to 200") << "/moved" << true << patternBody(50);
    QTest::newRow("redirect to 404") << "/moved-missing" << false << QByteArray();
    QTest::newRow("endless redirections") << "/loop" << false << QByteArray();
    // The empty target selects the raw server, which was never started.
    QTest::newRow("nobody listening") << "" << false << QByteArray();
}

void TestObHttpDown::statusDecides()
{
    QFETCH(QString, target);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, body);

    CObHttpDown http(kAgent);
    const QString url = target.isEmpty() ? m_raw->url(QStringLiteral("/")) : m_server->url(target);
    QCOMPARE(http.Request(url, true), succeeds);
    // After a failure the length is 0, even though the 404 and 500 answers do carry a body of six
    // bytes.
    QCOMPARE(http.GetContentLength(), qint64(body.size()));
    if (!succeeds)
        return;
    // Starts with room for 16 bytes and grows by 16, so the 50 bytes of the redirected answer do
    // not fit at first, although the chunk size alone is 1024.
    const auto read = http.ReadAll(16, 16, true, 1024);
    QVERIFY(read);
    QCOMPARE(*read, body);
    // One past the last byte is the closing zero, so the body can be used as a C string.
    QCOMPARE(read->constData()[read->size()], '\0');
    QCOMPARE(http.GetContentLength(), qint64(body.size()));
}

void TestObHttpDown::bodyWithoutContentLength_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::newRow("ended by closing") << false;
    QTest::newRow("chunked transfer") << true;
}

void TestObHttpDown::bodyWithoutContentLength()
{
    QFETCH(bool, chunked);
    const QByteArray body = chunked ? patternBody(1000).repeated(3) : patternBody(5000);
    // Neither a length nor chunked transfer is announced, so the body ends where the server closes
    // the connection.
    m_raw->setAnswer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    QVERIFY(m_raw->start());

    CObHttpDown http(kAgent);
    QVERIFY(http.Request(chunked ? m_server->url(QStringLiteral("/chunked")) : m_raw->url(QStringLiteral("/")), true));
    // An unannounced length reads 0 until the body is in; after ReadAll it is the number of bytes
    // received.
    QCOMPARE(http.GetContentLength(), qint64(0));
    const auto read = http.ReadAll(100, 1000, false, 1024);
    QVERIFY(read);
    QCOMPARE(*read, body);
    QCOMPARE(http.GetContentLength(), qint64(body.size()));
}

void TestObHttpDown::readAllGrowsByItsStep()
{
    RecordingDown http;
    QVERIFY(http.Request(m_server->url(QStringLiteral("/body?size=50")), true));
    // Room 10, step 7, chunks of 8: the buffer grows whenever less than a chunk is free and a
    // read never goes past the room there is.
    const auto read = http.ReadAll(10, 7, true, 8);
    QVERIFY(read);
    QCOMPARE(*read, patternBody(50));
    // The room goes 10, 17, 24, 31, 38, 45, 52. At 24 the buffer is full and one step frees only 7
    // bytes, so reads are 7 long from there, and the last one brings the 5 that remain.
    QCOMPARE(http.positions, (QList<qint64> {8, 16, 24, 31, 38, 45, 50}));
    QCOMPARE(http.totals, QList<qint64>(7, 50));
    QCOMPARE(http.GetContentLength(), qint64(50));
}

void TestObHttpDown::readAllHookAborts()
{
    RecordingDown http;
    http.refuseAt = 1;
    QVERIFY(http.Request(m_server->url(QStringLiteral("/body?size=5000")), true));
    // A refusal discards the whole result, including the 1024 bytes already read.
    QVERIFY(!http.ReadAll(1024, 1024, true, 1024));
    QCOMPARE(http.positions, QList<qint64> {1024});

    RecordingDown quiet; // without notify the hook is never asked
    quiet.refuseAt = 1;
    QVERIFY(quiet.Request(m_server->url(QStringLiteral("/body?size=5000")), true));
    QVERIFY(quiet.ReadAll(1024, 1024, false, 1024));
    QVERIFY(quiet.positions.isEmpty());
}

void TestObHttpDown::readStreamDeliversChunks()
{
    constexpr int size = 3 * 1024 * 1024 + 100;
    RecordingDown http;
    QVERIFY(http.Request(m_server->url(QStringLiteral("/body?size=%1").arg(size)), true));
    QVERIFY(http.ReadStream(1024));
    QCOMPARE(http.received, patternBody(size));
    // 3145828 bytes make 3072 full chunks and a last one of 100 bytes. Chunks are filled up before
    // they are handed out, however the data arrives from the network.
    QCOMPARE(http.positions.size(), size / 1024 + 1);
    QCOMPARE(http.positions.first(), qint64(1024));
    QCOMPARE(http.totals.last(), qint64(size));
    QCOMPARE(http.GetContentLength(), qint64(size));
}

void TestObHttpDown::readStreamHonoursCancel_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<int>("refuseAt");
    QTest::addColumn<int>("chunks");
    QTest::newRow("cancel before the first chunk") << 0 << -1 << 0;
    QTest::newRow("cancel after the second chunk") << 2 << -1 << 2;
    QTest::newRow("hook refuses the third chunk") << -1 << 3 << 3;
}

void TestObHttpDown::readStreamHonoursCancel()
{
    QFETCH(int, cancelAt);
    QFETCH(int, refuseAt);
    RecordingDown http;
    http.cancelAt = cancelAt;
    http.refuseAt = refuseAt;
    // 100000 bytes would make 98 chunks, so each row stops long before the end of the body.
    QVERIFY(http.Request(m_server->url(QStringLiteral("/body?size=100000")), true));
    // Set after Request, so that it is the read which meets the flag and not the request.
    http.m_bCancel = cancelAt == 0;
    QVERIFY(!http.ReadStream(1024));
    QTEST(int(http.positions.size()), "chunks");
}

// The server sends 2000 bytes and then nothing: the reader holds the first kilobyte and waits for a
// second that never comes. A cancel given from another thread once that kilobyte is in ends the
// wait, whether it lands while the reader waits or just before.
void TestObHttpDown::cancelEndsAStalledRead()
{
    // The announced 100000 bytes keep the reader waiting: after the first kilobyte it holds 976
    // bytes of the second and needs 48 more.
    m_raw->setAnswer("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + patternBody(2000), true);
    QVERIFY(m_raw->start());
    RecordingDown http;
    QVERIFY(http.Request(m_raw->url(QStringLiteral("/")), true));
    std::promise<void> firstChunk;
    http.onFirstChunk = [&firstChunk] { firstChunk.set_value(); };
    // The future is moved into the thread, which sleeps until the first chunk has been handed out
    // and only then cancels.
    std::thread canceller([&http, arrived = firstChunk.get_future()] {
        arrived.wait();
        http.m_bCancel = true;
    });
    const bool finished = http.ReadStream(1024);
    if (http.positions.isEmpty())
        firstChunk.set_value(); // nothing came: the canceller is let go and the comparison below fails
    // Joined before the checks: a failing check returns from the function, and destroying a thread
    // that was not joined ends the program.
    canceller.join();
    QVERIFY(!finished);
    // The 976 bytes of the unfinished second chunk are not handed out.
    QCOMPARE(http.received, patternBody(2000).left(1024));
}

void TestObHttpDown::stalledConnectionIsGivenUp()
{
    m_raw->setAnswer("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + patternBody(2000), true);
    QVERIFY(m_raw->start());
    RecordingDown http;
    // The limit is in seconds and is set before Request, because waiting for the headers falls
    // under it as well.
    http.SetStallTimeout(1);
    QVERIFY(http.Request(m_raw->url(QStringLiteral("/")), true));
    QVERIFY(!http.ReadStream(1024));
    QCOMPARE(http.received, patternBody(2000).left(1024));

    CObHttpDown silent(kAgent); // headers never come
    // The running raw server now takes the connection but sends nothing and keeps it open.
    m_raw->setAnswer({}, true);
    silent.SetStallTimeout(1);
    QVERIFY(!silent.Request(m_raw->url(QStringLiteral("/")), true));
}

void TestObHttpDown::slowReaderIsNotCut()
{
    // A reader that stops for longer than the stall limit holds the transfer back itself; the
    // connection is alive and must not be given up.
    constexpr int size = 4 * 1024 * 1024;
    QuietServer server(size);
    QVERIFY(server.start());
    RecordingDown http;
    bool quiet = false;
    // The reader stops until the server has been held back for well over the stall limit.
    http.onFirstChunk = [&server, &quiet] { quiet = server.waitForQuiet(std::chrono::milliseconds(1500)); };
    http.SetStallTimeout(1);
    QVERIFY(http.Request(server.url(), true));
    QVERIFY(http.ReadStream(64 * 1024));
    // Shows that the server really was held back; had the wait run into its limit, the test would
    // prove nothing about a slow reader.
    QVERIFY(quiet);
    QCOMPARE(http.received.size(), size);
}

void TestObHttpDown::formPostHeaderLinesAndBody()
{
    m_raw->setAnswer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    QVERIFY(m_raw->start());
    CObHttpDown http(kAgent);
    http.AddPostArg(QStringLiteral("userid"), QStringLiteral("홍길동"));
    http.AddPostArg(QStringLiteral("message"), QStringLiteral("a b&c%20d"));
    QVERIFY(http.Request(m_raw->url(QStringLiteral("/post?x=1")), false));
    QCOMPARE(*http.ReadAll(10, 10, false, 1024), QByteArray("ok"));

    const QByteArray request = m_raw->requests().value(0);
    // The fields are sent in the user's code page and without percent escapes. The length is taken
    // after the conversion, since it counts bytes and not characters.
    const QByteArray body = TextCodec::toUserCodePage(QStringLiteral("userid=홍길동&message=a b&c%20d"));
    QVERIFY(request.startsWith("POST /post?x=1 HTTP/1.1\r\n"));
    const QByteArray lines = "Accept: text/*\r\n"
                             "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0;* Windows NT)\r\n"
                             "Content-type: application/x-www-form-urlencoded\r\n"
                             "Content-length: "
        + QByteArray::number(body.size()) + "\r\n";
    const QByteArray head = RawHttpServer::headOf(request);
    // The four lines must stand together, in this order and spelling.
    QVERIFY2(head.contains(lines), head.constData());
    // A post sends the fixed agent above in place of the one given to the constructor, not in
    // addition to it.
    QCOMPARE(head.count("User-Agent"), 1);
    // libcurl can write a length line of its own; counting in lower case finds it in either
    // spelling.
    QCOMPARE(head.toLower().count("content-length"), 1);
    // libcurl can add "Expect: 100-continue" to a post and then wait for the server's consent
    // before it sends the body.
    QVERIFY(!head.contains("Expect"));
    QCOMPARE(RawHttpServer::bodyOf(request), body);
}

void TestObHttpDown::emptyFormPost()
{
    m_raw->setAnswer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    QVERIFY(m_raw->start());
    CObHttpDown http(kAgent);
    QVERIFY(http.Request(m_raw->url(QStringLiteral("/post")), false));
    const QByteArray request = m_raw->requests().value(0);
    // Without any fields the post still states its length, so the server does not wait for a body.
    QVERIFY(RawHttpServer::headOf(request).contains("\r\nContent-length: 0\r\n"));
    QVERIFY(request.endsWith("\r\n\r\n"));
}

void TestObHttpDown::getSendsAgentAndNoBody()
{
    m_raw->setAnswer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    QVERIFY(m_raw->start());
    CObHttpDown http(kAgent);
    QVERIFY(http.Request(m_raw->url(QStringLiteral("/get")), true));
    const QByteArray head = RawHttpServer::headOf(m_raw->requests().value(0));
    QVERIFY(head.startsWith("GET /get HTTP/1.1\r\n"));
    QVERIFY(head.contains("\r\nUser-Agent: LmTest\r\n"));
    QVERIFY(head.contains("\r\nPragma: no-cache\r\n"));
    QVERIFY(!head.toLower().contains("content-length"));
}

void TestObHttpDown::tlsRequiresATrustedCertificate()
{
    // A server with a certificate nobody vouches for is refused; so is a plain server spoken to
    // with TLS.
    const QByteArray folder = LUMETRA_FIXTURES "/tls/";
    httplib::SSLServer tls((folder + "cert.pem").constData(), (folder + "key.pem").constData());
    // False when the certificate or the key could not be loaded.
    QVERIFY(tls.is_valid());
    tls.Get("/body",
        [](const httplib::Request &, httplib::Response &response) { response.set_content("x", "text/plain"); });
    const int port = tls.bind_to_any_port("127.0.0.1");
    // Listening blocks until the server is stopped, so it needs a thread of its own.
    std::thread thread([&tls] { tls.listen_after_bind(); });
    // Stopping a server that is not yet running has no effect, and the join at the end would then
    // wait forever.
    while (!tls.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    CObHttpDown http(kAgent);
    QVERIFY(!http.Request(QStringLiteral("https://127.0.0.1:%1/body").arg(port), true));
    // The parsed address stays available after the request has failed.
    QVERIFY(http.GetAddress().secure);
    // The plain server cannot answer the TLS handshake, and the request must not fall back to
    // plain HTTP.
    QVERIFY(!http.Request(QStringLiteral("https://") + m_server->host() + QStringLiteral("/body"), true));
    tls.stop();
    thread.join();
}

void TestObHttpDown::fetchUrl()
{
    const auto body = FetchUrl(m_server->url(QStringLiteral("/body?size=30000")));
    QVERIFY(body);
    QCOMPARE(*body, patternBody(30000));
    QVERIFY(!FetchUrl(m_server->url(QStringLiteral("/status/404"))));
}

void TestObHttpDown::fetchLimited_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("maxBytes");
    // An empty optional means the fetch has to fail, which differs from a body without bytes.
    QTest::addColumn<std::optional<QByteArray>>("body");
    const QByteArray chunked = patternBody(1000).repeated(3);
    // The limit itself is still allowed: 3000 of 3000 bytes pass, 3001 do not.
    QTest::newRow("announced, at the limit") << "/body?size=3000" << qint64(3000) << std::optional(patternBody(3000));
    QTest::newRow("announced, one beyond") << "/body?size=3001" << qint64(3000) << std::optional<QByteArray>();
    QTest::newRow("not announced, at the limit") << "/chunked" << qint64(3000) << std::optional(chunked);
    // Here no length is announced, so the excess shows only while the body is being read.
    QTest::newRow("not announced, beyond") << "/chunked" << qint64(2999) << std::optional<QByteArray>();
    // This body has no end; only stopping at the limit lets the fetch return.
    QTest::newRow("endless") << "/endless" << qint64(5000) << std::optional<QByteArray>();
    QTest::newRow("failed") << "/status/404" << qint64(5000) << std::optional<QByteArray>();
}

void TestObHttpDown::fetchLimited()
{
    QFETCH(QString, target);
    QFETCH(qint64, maxBytes);
    QTEST(FetchLimited(m_server->url(target), kAgent, maxBytes), "body");
}

QTEST_GUILESS_MAIN(TestObHttpDown)
#include "tst_obhttpdown.moc"

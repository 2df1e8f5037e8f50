/*
 * Checks the multipart form that CObHttpFileUp puts on the wire, the answer it hands back and the
 * error text it keeps. RawHttpServer gives a fixed answer and keeps the raw request bytes, while
 * LocalHttpServer serves where a handler must hold its answer back or compress it. init() and
 * cleanup() surround each test row with a fresh environment and raw server, so requests().value(0)
 * is that row's own upload. The raw server gets its answer before start(), then the upload runs,
 * then the recorded request is read. A cancelled upload returns false with an empty error text,
 * which tells it from a failed connection.
 */
#include "answergate.h"
#include "localhttpserver.h"
#include "rawhttpserver.h"
#include "service/obhttpfileup.h"
#include "support/textcodec.h"
#include "testenvironment.h"

#include <QTest>

#include <thread>

namespace {

const QByteArray kOkAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<ok>1</ok>";
// A multipart delimiter is the boundary from the Content-Type header with two more hyphens in
// front; a further "--" behind it closes the form.
const QByteArray kDelimiter = "-----------------------------7d16d3Ombrix";

// 7 and 251 share no factor, so the values repeat only after 251 bytes. A 4,096-byte chunk is 16
// such periods and 80 bytes, so the second chunk starts with 80 * 7 % 251 = 58 and not 0, and lost
// or swapped chunks show up in a comparison.
QByteArray patternContent(int size)
{
    QByteArray content(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        content[i] = char(i * 7 % 251);
    return content;
}

// The body as the service has always received it, written out in full.
QByteArray expectedBody(const QByteArray &fileNameBytes, const QByteArray &content)
{
    // The part is labelled image/jpeg whatever the file is. The line break after the content
    // belongs to the framing, not to the file, but still counts towards Content-Length.
    return kDelimiter + "\r\n" + "Content-Disposition: form-data; name=\"SCRIPT_DOC_NM\"; filename=\"" + fileNameBytes
        + "\"\r\n" + "Content-Type: image/jpeg\r\n" + "\r\n" + content + "\r\n" + kDelimiter + "--\r\n";
}

// Logs the three hooks as text in one list, so a single comparison checks their order, number and
// arguments.
class RecordingUp final : public CObHttpFileUp
{
public:
    QStringList calls;
    QList<qint64> sent;
    // Number of the progress call to refuse, counted from 1. With -1 no call is refused, because
    // the list already has an entry when it is compared.
    int refuseAt = -1;

protected:
    void OnBegin(qint64 total) override { calls << QStringLiteral("begin %1").arg(total); }
    bool OnProgress(qint64 done, qint64 total) override
    {
        calls << QStringLiteral("progress %1/%2").arg(done).arg(total);
        sent << done;
        // Returning false asks the upload to stop. The current call is already counted, so
        // refuseAt = 1 refuses the first one.
        return sent.size() != refuseAt;
    }
    void OnEnd(qint64 total) override { calls << QStringLiteral("end %1").arg(total); }
};

} // namespace

class TestObHttpFileUp final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bodyByteForByte_data();
    void bodyByteForByte();
    void headerLinesInOrder();
    void emptyFileNameSendsTheLocalName();
    void urlForms_data();
    void urlForms();
    void cancelThroughProgress();
    void cancelWhileAwaitingTheAnswer();
    void answerIsReadOnceAndCut();
    void compressedAnswerIsDecoded();
    void missingFile();
    void fileCutShortDuringUpload();
    void failuresCarryTheirReason();

private:
    TestEnvironment *m_env = nullptr;
    RawHttpServer *m_raw = nullptr;
};

void TestObHttpFileUp::init()
{
    m_env = new TestEnvironment;
    m_raw = new RawHttpServer;
}

void TestObHttpFileUp::cleanup()
{
    // Qt Test runs cleanup() even after a failed check has left the test early, so neither object
    // survives into the next row.
    delete m_raw;
    delete m_env;
}

void TestObHttpFileUp::bodyByteForByte_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("calls");

    // With no content there is no progress call, but begin and end are still reported.
    QTest::newRow("empty file") << 0 << 4096 << "empty.zip" << QStringList {"begin 0", "end 0"};
    // 10,000 bytes go out as 4,096 + 4,096 + 1,808; progress reports the running sum, not the
    // chunk size.
    QTest::newRow("10,000 bytes in 4,096-byte chunks")
        << 10000 << 4096 << "product.zip"
        << QStringList {
               "begin 10000", "progress 4096/10000", "progress 8192/10000", "progress 10000/10000", "end 10000"};
    // The last chunk is the 100,000 bytes left after two full ones. The Korean name also exercises
    // the code page conversion of the file name.
    QTest::newRow("chunks larger than a send") << 700000 << 300000 << "상품.zip"
                                               << QStringList {"begin 700000", "progress 300000/700000",
                                                      "progress 600000/700000", "progress 700000/700000", "end 700000"};
}

void TestObHttpFileUp::bodyByteForByte()
{
    QFETCH(int, size);
    QFETCH(int, chunk);
    QFETCH(QString, fileName);
    m_raw->setAnswer(kOkAnswer);
    QVERIFY(m_raw->start());
    const QByteArray content = patternContent(size);
    const QString path = m_env->writeFile(QStringLiteral("up/local.bin"), content);

    RecordingUp upload;
    upload.SetChunkSize(chunk);
    QByteArray answer;
    QVERIFY(upload.UploadFile(fileName, path, m_raw->url(QStringLiteral("/CommonProductUploadAction.olm")), answer));
    QCOMPARE(answer, QByteArray("<ok>1</ok>"));
    QTEST(upload.calls, "calls");

    // value(0) yields an empty array when no request arrived, so the checks below fail in the
    // normal way instead of reading past the list.
    const QByteArray request = m_raw->requests().value(0);
    const QByteArray body = expectedBody(TextCodec::toUserCodePage(fileName), content);
    QVERIFY(request.startsWith("POST /CommonProductUploadAction.olm HTTP/1.1\r\n"));
    // The announced length covers the whole form, delimiters and part headers included, not just
    // the file content.
    QVERIFY(RawHttpServer::headOf(request).contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"));
    QVERIFY(RawHttpServer::bodyOf(request) == body);
}

void TestObHttpFileUp::headerLinesInOrder()
{
    m_raw->setAnswer(kOkAnswer);
    QVERIFY(m_raw->start());
    CObHttpFileUp upload;
    QByteArray answer;
    QVERIFY(upload.PostFile(QStringLiteral("a.zip"), m_raw->url(QStringLiteral("/up")), "abc", answer));
    const QByteArray head = RawHttpServer::headOf(m_raw->requests().value(0));
    const QByteArray lines = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                             "application/vnd.ms-powerpoint, application/vnd.ms-excel, application/msword, */*\r\n"
                             "Accept-Language: ko\r\n"
                             "Content-Type: multipart/form-data; boundary=---------------------------7d16d3Ombrix\r\n"
                             "Accept-Encoding: gzip, deflate\r\n";
    // The lines are searched for as one block, so they must stand next to each other in this
    // order.
    QVERIFY2(head.contains(lines), head.constData());
    QVERIFY(head.contains("\r\nUser-Agent: HttpFileUp\r\n"));
    // A second line would mean that the HTTP layer had added its own offer beside the one set
    // here.
    QCOMPARE(head.count("Accept-Encoding"), 1);
    // With "Expect: 100-continue" a client would wait for an interim answer before sending the
    // body.
    QVERIFY(!head.contains("Expect"));
}

void TestObHttpFileUp::emptyFileNameSendsTheLocalName()
{
    m_raw->setAnswer(kOkAnswer);
    QVERIFY(m_raw->start());
    const QString path = m_env->writeFile(QStringLiteral("work/LM_123.zip"), "zip");
    CObHttpFileUp upload;
    QByteArray answer;
    QVERIFY(upload.UploadFile(QString(), path, m_raw->url(QStringLiteral("/up")), answer));
    // Just the last part of the path is sent; the "work" directory stays out of the form.
    QVERIFY(m_raw->requests().value(0).contains("; filename=\"LM_123.zip\"\r\n"));
}

void TestObHttpFileUp::urlForms_data()
{
    QTest::addColumn<QString>("form"); // %1 stands for host:port
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("error");

    QTest::newRow("host and action, no scheme") << "%1/CommonProductUploadAction.olm" << true << "";
    QTest::newRow("scheme in capitals") << "HTTP://%1/CommonProductUploadAction.olm" << true << "";
    QTest::newRow("no slash") << "%1" << false << "Invalid server url";
    // Port 0 fails without an error text, unlike 65536, which lies beyond the largest port number,
    // 65535, and is reported as an invalid URL.
    QTest::newRow("port 0") << "127.0.0.1:0/up" << false << "";
    QTest::newRow("port too large") << "127.0.0.1:65536/up" << false << "Invalid server url";
}

void TestObHttpFileUp::urlForms()
{
    QFETCH(QString, form);
    QFETCH(bool, succeeds);
    m_raw->setAnswer(kOkAnswer);
    QVERIFY(m_raw->start());
    CObHttpFileUp upload;
    QByteArray answer;
    // replace() leaves forms without a %1 as they are, where arg() would warn about the missing
    // marker.
    QCOMPARE(upload.PostFile(
                 QStringLiteral("a.zip"), QString(form).replace(QStringLiteral("%1"), m_raw->host()), "abc", answer),
        succeeds);
    QTEST(upload.GetErrorText(), "error");
    QCOMPARE(m_raw->requests().size(), succeeds ? 1 : 0);
}

void TestObHttpFileUp::cancelThroughProgress()
{
    m_raw->setAnswer(kOkAnswer);
    QVERIFY(m_raw->start());
    RecordingUp upload;
    upload.refuseAt = 1;
    QByteArray answer;
    QVERIFY(
        !upload.PostFile(QStringLiteral("a.zip"), m_raw->url(QStringLiteral("/up")), patternContent(10000), answer));
    // No chunk size was set, so this also fixes the default of 4,096 bytes. After the refusal
    // neither further progress nor an end is reported.
    QCOMPARE(upload.calls, (QStringList {"begin 10000", "progress 4096/10000"}));
    QVERIFY(upload.GetErrorText().isEmpty());
    QVERIFY(answer.isEmpty());
    // No answer tells the test that the server is done with the broken-off request, so the server
    // is stopped before its record is read.
    m_raw->stop();
    const QByteArray request = m_raw->requests().value(0);
    QVERIFY(!request.contains(kDelimiter + "--"));
    QVERIFY(RawHttpServer::bodyOf(request).size() < 10000);
}

void TestObHttpFileUp::cancelWhileAwaitingTheAnswer()
{
    // Declared before the server, so it outlives the server whose handler refers to it.
    AnswerGate gate;
    LocalHttpServer server;
    server.server().Post("/up", [&gate](const httplib::Request &, httplib::Response &res) {
        gate.Hold();
        res.set_content("<ok>1</ok>", "text/xml");
    });
    QVERIFY(server.start());
    CObHttpFileUp upload;
    // Waits until the handler is inside the gate, so the cancel falls in the wait for the answer
    // and not in the sending of the body.
    std::thread canceller([&] {
        while (!gate.IsHolding())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        upload.m_bCancel = true;
    });
    QByteArray answer;
    const bool sent = upload.PostFile(QStringLiteral("a.zip"), server.url(QStringLiteral("/up")), "abc", answer);
    // The upload gave up while the service still held its answer back.
    const bool stillHeld = gate.IsHolding();
    // A failed QVERIFY returns at once, so the handler is released and the thread joined before
    // any check. Destroying a thread that was not joined would end the whole process.
    gate.Release();
    canceller.join();
    QVERIFY(!sent);
    QVERIFY(stillHeld);
    QVERIFY(upload.GetErrorText().isEmpty());
    QVERIFY(answer.isEmpty());
}

void TestObHttpFileUp::answerIsReadOnceAndCut()
{
    // The status is not looked at; the answer's first 10,240 bytes are.
    const QByteArray long_answer = patternContent(30000);
    m_raw->setAnswer("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 30000\r\n\r\n" + long_answer);
    QVERIFY(m_raw->start());
    CObHttpFileUp upload;
    QByteArray answer;
    // True means that an answer came, not that the service accepted the file; the caller has to
    // judge the text.
    QVERIFY(upload.PostFile(QStringLiteral("a.zip"), m_raw->url(QStringLiteral("/up")), "abc", answer));
    QCOMPARE(answer.size(), 10240);
    QVERIFY(answer == long_answer.left(10240));
}

void TestObHttpFileUp::compressedAnswerIsDecoded()
{
    // The request offers gzip and deflate; a server that takes the offer is understood.
    LocalHttpServer server;
    // The run of 4,000 spaces compresses well, and the 4,046 bytes in total stay below the 10,240
    // at which an answer is cut.
    const std::string xml = "<Result>OK</Result>" + std::string(4000, ' ') + "<LmiPath>/p/1.lmi</LmiPath>";
    server.server().Post("/up",
        [&xml](const httplib::Request &, httplib::Response &response) { response.set_content(xml, "text/xml"); });
    QVERIFY(server.start());
    CObHttpFileUp upload;
    QByteArray answer;
    QVERIFY(upload.PostFile(QStringLiteral("a.zip"), server.url(QStringLiteral("/up")), "abc", answer));
    QCOMPARE(answer.toStdString(), xml);
}

void TestObHttpFileUp::missingFile()
{
    const QString path = m_env->path(QStringLiteral("nothing.zip"));
    CObHttpFileUp upload;
    QByteArray answer;
    // The error names the file and not the connection, so opening the file has to fail before the
    // address matters.
    QVERIFY(!upload.UploadFile(QString(), path, QStringLiteral("127.0.0.1:1/up"), answer));
    QCOMPARE(upload.GetErrorText(), path + QStringLiteral(" 파일을 열수 없습니다."));
}

void TestObHttpFileUp::fileCutShortDuringUpload()
{
    // The file is read as the body goes out; if it loses bytes meanwhile, the upload fails
    // rather than sending less than it announced.
    class Shrinking final : public CObHttpFileUp
    {
    public:
        QString path;

    protected:
        // The total is already fixed when this hook runs. Cutting 100,000 bytes to 5,000 here lets
        // the first 4,096-byte chunk succeed and leaves the second one short.
        void OnBegin(qint64) override { QFile::resize(path, 5000); }
    };
    m_raw->setAnswer(kOkAnswer);
    QVERIFY(m_raw->start());
    Shrinking upload;
    upload.path = m_env->writeFile(QStringLiteral("package.zip"), patternContent(100000));
    QByteArray answer;
    QVERIFY(!upload.UploadFile(QString(), upload.path, m_raw->url(QStringLiteral("/up")), answer));
    QVERIFY(upload.GetErrorText().isEmpty());
    m_raw->stop();
    // Without the closing delimiter the service cannot take the shortened form for a complete one.
    QVERIFY(!m_raw->requests().value(0).contains(kDelimiter + "--"));
}

void TestObHttpFileUp::failuresCarryTheirReason()
{
    QString deadUrl;
    {
        // The server gets a working port and gives it up at the end of this block, which leaves a
        // well-formed URL with no listener.
        RawHttpServer gone;
        QVERIFY(gone.start());
        deadUrl = gone.url(QStringLiteral("/up"));
    }
    CObHttpFileUp upload;
    QByteArray answer;
    QVERIFY(!upload.PostFile(QStringLiteral("a.zip"), deadUrl, "abc", answer));
    QVERIFY(!upload.GetErrorText().isEmpty()); // nobody listening

    m_raw->setAnswer({}, true); // takes the body, never answers
    QVERIFY(m_raw->start());
    upload.SetStallTimeout(1);
    QVERIFY(!upload.PostFile(QStringLiteral("a.zip"), m_raw->url(QStringLiteral("/up")), "abc", answer));
    QVERIFY(!upload.GetErrorText().isEmpty());
    // The upload failed although the complete form had arrived, so a failure does not prove that
    // the service received nothing.
    QCOMPARE(RawHttpServer::bodyOf(m_raw->requests().value(0)), expectedBody("a.zip", "abc"));

    // "https://" selects TLS: a plain server gets a TLS greeting, no form, and the upload fails.
    RawHttpServer plain;
    plain.setAnswer(kOkAnswer);
    QVERIFY(plain.start());
    QVERIFY(
        !upload.PostFile(QStringLiteral("a.zip"), QStringLiteral("https://") + plain.host() + "/up", "abc", answer));
    QVERIFY(!upload.GetErrorText().isEmpty());
    // The list may be empty or hold the bytes of the TLS greeting; both are fine as long as no
    // request line went out in clear text.
    for (const QByteArray &request : plain.requests())
        QVERIFY(!request.startsWith("POST"));
}

QTEST_GUILESS_MAIN(TestObHttpFileUp)
#include "tst_obhttpfileup.moc"

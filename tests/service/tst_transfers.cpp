/*
 * Drives the download and upload progress windows against servers on the local machine and checks
 * how a transfer ends: dialog result, error text, bar position, bytes on disk or bytes received. A
 * typical test prepares an answer, starts the server, opens the window and lets the event loop run
 * until the window finishes or is cancelled. RawHttpServer serves answers given byte for byte,
 * including false or missing lengths, while LocalHttpServer runs handlers that look at the request
 * or decide when to answer. Those handlers run outside the test's thread, so what they share with
 * the test needs a lock or a fixed order.
 */
#include "answergate.h"
#include "localhttpserver.h"
#include "rawhttpserver.h"
#include "service/dnthread.h"
#include "service/filedownloaddlg.h"
#include "service/fileuploaddlg.h"
#include "service/upthread.h"
#include "skin/obimgbutton.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

const QString kDownloadTarget = QStringLiteral("/CommonGetZipDownAction.olm?itemId=7");
const QString kUploadTarget = QStringLiteral("/CommonProductUploadAction.olm");
constexpr int kChunk = CDnThread::kChunkSize;

// The letters repeat every 26 bytes (byte 0 is 'A', byte 27 is 'B'), so a lost, doubled or shifted
// chunk shows up in a comparison unless the shift is a multiple of 26.
QByteArray patternBody(qsizetype size)
{
    // The bytes start out undefined; the loop below has to set each one before the array is used.
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = char('A' + i % 26);
    return body;
}

// The announced length is independent of the body, so a test can promise more than it sends. With
// 2 * kChunk + 500 bytes sent and 5 * kChunk + 300 announced, the client sees the body cut short.
QByteArray answerWithLength(const QByteArray &body, qint64 announced)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n"
        + body;
}

// A file that cannot be opened gives "<missing>" and not an empty array, so callers can tell
// "never created" from "created but empty".
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray uploadAnswer(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Response>" + elements + "</Response>";
}

const QByteArray kCompleteAnswer = "<Result>Success</Result><LmiPath>http://h/p.lmi</LmiPath>"
                                   "<LmiUrl>http://h/d</LmiUrl><key1>k1</key1><key2>k2</key2><key3>k3</key3>";

// Shows the window as its caller would and waits for it to end; the result, or -1 when it did not end.
int runToEnd(CTransferDlg &dialog, int timeoutMs = 10000)
{
    // The spy must be connected before open(). wait() counts only signals that come after it is
    // called, so a window that finished inside open() would be reported as -1 too.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    if (!finished.wait(timeoutMs))
        return -1;
    // The first argument of the first finished signal is the dialog result: 1 for Accepted, 0 for
    // Rejected. Neither can be mistaken for the -1 above.
    return finished.first().first().toInt();
}

// Lets a server send the next piece of a download only once the window has shown the bar move
// for each piece before it. Until then the server sends one chunk at a time, now and then: the
// worker tells the window of its progress only as a chunk comes, and never twice within 10 ms.
class ProgressPacer final
{
public:
    // The window has shown one more value part way.
    void Shown()
    {
        const std::lock_guard lock(m_mutex);
        ++m_shown;
        m_changed.notify_all();
    }
    // Whether the window has shown count values, waiting for them until the next chunk is due.
    bool WaitUntilShown(int count)
    {
        std::unique_lock lock(m_mutex);
        // wait_for() returns the predicate's value, so a timeout gives false unless the count was
        // reached at the last moment. A count of 0 returns true at once, which lets the first
        // piece go out without waiting.
        return m_changed.wait_for(lock, kChunkPause, [&] { return m_shown >= count; });
    }

private:
    // Longer than the 10 ms that must lie between two progress messages, so each chunk sent after
    // a timeout can bring a new one.
    static constexpr std::chrono::milliseconds kChunkPause {20};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_shown = 0;
};

} // namespace

// The progress windows of the package download and upload, with their workers, over loopback.
class TestTransfers final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void download_data();
    void download();
    void notificationsComeInOrder();
    void packageBound_data();
    void packageBound();
    void cancelMidDownloadKeepsThePart();
    void cancelWhileTheServerSaysNothing();
    void unwritableFileWaitsForCancel();
    void staysResponsiveDuringLargeDownload();

    void upload_data();
    void upload();
    void uploadOfMissingFileFails();
    void cancelledUploadHasNoErrorText();
    void cancelDoesNotWaitForTheAnswer();
    void textInTheDialogFont();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // Gives a path only; the file exists once a test or a transfer creates it.
    QString localPath() const { return m_folder->filePath(QStringLiteral("item.dat")); }
};

// Qt Test calls this before every test function and every data row. Replacing the pointer destroys
// the previous folder with its files, so no row sees what another one left.
void TestTransfers::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestTransfers::download_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("written"); // a failure may leave less, never more or other bytes
    QTest::addColumn<QString>("errorText"); // on a failure

    const QString failed = CFileDownloadDlg::kFailedText;
    // Five whole chunks and a rest of 300 bytes, so the short last read is covered as well.
    const QByteArray body = patternBody(5 * kChunk + 300);
    QTest::newRow("a package") << answerWithLength(body, body.size()) << true << body << QString();
    QTest::newRow("ten bytes go ahead") << answerWithLength("0123456789", 10) << true << QByteArray("0123456789")
                                        << QString();
    QTest::newRow("nine bytes are no package") << answerWithLength("012345678", 9) << false << QByteArray() << failed;
    // Even a whole package is refused when its length was not announced, and is never read.
    QTest::newRow("no Content-Length") << "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body << false << QByteArray()
                                       << failed;
    QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 20\r\n\r\nno such product here")
                               << false << QByteArray() << failed;
    // The 500 bytes after the second chunk never make a full chunk, and the file may hold no more
    // than the two whole chunks before them.
    QTest::newRow("body cut short") << answerWithLength(body.left(2 * kChunk + 500), body.size()) << false
                                    << body.left(2 * kChunk) << failed;
}

void TestTransfers::download()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, written);
    QFETCH(QString, errorText);
    RawHttpServer server;
    server.setAnswer(answer);
    QVERIFY(server.start());
    QFile::remove(localPath());
    CFileDownloadDlg dialog(server.url(kDownloadTarget), localPath());

    QCOMPARE(runToEnd(dialog), accepted ? QDialog::Accepted : QDialog::Rejected);
    QCOMPARE(dialog.GetErrorText(), errorText);
    // A failure must not pass for a cancel: in both cases the result is Rejected, and this flag
    // tells them apart.
    QVERIFY(!dialog.WasCancelled());
    if (accepted) {
        QCOMPARE(fileContent(localPath()), written);
        QCOMPARE(dialog.GetProgressBar()->value(), dialog.GetProgressBar()->maximum());
    } else {
        // Reads as "the file is a prefix of what is allowed". An empty file passes, but a missing
        // one reads as "<missing>" and fails, so the download must have created the file even when
        // it is refused.
        QVERIFY(written.startsWith(fileContent(localPath())));
    }
}

// Uses the worker without a window. The queued connection runs the lambda in the test's thread, so
// codes, lastSeen and ascending need no lock. Each Progress must find a counter strictly above the
// last one; a notification that brought nothing new would clear ascending.
void TestTransfers::notificationsComeInOrder()
{
    const QByteArray body = patternBody(40 * kChunk);
    RawHttpServer server;
    server.setAnswer(answerWithLength(body, body.size()));
    QVERIFY(server.start());
    CDnThread thread;
    QList<CTransferThread::Notify> codes;
    qint64 lastSeen = 0;
    bool ascending = true;
    connect(
        &thread, &CTransferThread::Notified, this,
        [&](CTransferThread::Notify code, qint64) {
            codes << code;
            if (code == CTransferThread::Notify::Progress) {
                const qint64 current = thread.TakeCurrent();
                ascending = ascending && current > lastSeen;
                lastSeen = current;
            }
        },
        Qt::QueuedConnection);
    QVERIFY(thread.Start(server.url(kDownloadTarget), localPath()));
    QTRY_VERIFY(!codes.isEmpty() && codes.last() == CTransferThread::Notify::Finished);
    // Finished is sent by the worker while it still runs, so the thread is joined before its total
    // and its file are checked.
    thread.Wait();
    QCOMPARE(codes.first(), CTransferThread::Notify::Started);
    QCOMPARE(codes.count(CTransferThread::Notify::Started), 1);
    QCOMPARE(codes.count(CTransferThread::Notify::Finished), 1);
    // Progress never piles up: at most one per chunk, and the counter only grows.
    QVERIFY(codes.count(CTransferThread::Notify::Progress) <= 40);
    QVERIFY(ascending);
    QCOMPARE(thread.GetTotal(), body.size());
    QCOMPARE(fileContent(localPath()), body);
}

void TestTransfers::packageBound_data()
{
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<bool>("refused");
    QTest::newRow("as large as the service takes") << CDnThread::kMaxPackageBytes << false;
    QTest::newRow("a byte more") << CDnThread::kMaxPackageBytes + 1 << true;
}

// A package may be as large as the service takes one and no larger: an answer that announces more
// is refused as too large before anything is written, though the server goes on sending.
void TestTransfers::packageBound()
{
    QFETCH(qint64, announced);
    QFETCH(bool, refused);
    const QByteArray part = patternBody(5 * kChunk);
    RawHttpServer server;
    server.setAnswer(answerWithLength(part, announced), true);
    QVERIFY(server.start());
    CFileDownloadDlg dialog(server.url(kDownloadTarget), localPath());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    if (refused) {
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(dialog.GetErrorText(), CFileDownloadDlg::kTooLargeText);
        // Empty, not "<missing>": the file has been created by the time the answer's length is
        // refused, but nothing was written to it.
        QCOMPARE(fileContent(localPath()), QByteArray());
    } else {
        // Five chunks on the bar are enough to prove that the announced size was accepted, without
        // sending a package of the full size.
        QTRY_COMPARE(dialog.GetProgressBar()->value(), part.size());
        // The bar counts bytes, so the largest package has to fit the int range of QProgressBar.
        QCOMPARE(dialog.GetProgressBar()->maximum(), announced);
        QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
        // Nothing waits between the click and this read, so the cancel must have stopped the
        // worker and put its data on disk before the click returns.
        QCOMPARE(fileContent(localPath()), part);
    }
    server.stop();
}

void TestTransfers::cancelMidDownloadKeepsThePart()
{
    const QByteArray part = patternBody(5 * kChunk);
    RawHttpServer server;
    server.setAnswer(answerWithLength(part, 100 * kChunk), true);
    QVERIFY(server.start());
    CFileDownloadDlg dialog(server.url(kDownloadTarget), localPath());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    // Waits until all five chunks have been counted; a cancel before that would leave a shorter
    // file and make the comparison at the end depend on timing.
    QTRY_COMPARE(dialog.GetProgressBar()->value(), part.size());
    QCOMPARE(dialog.GetProgressBar()->maximum(), 100 * kChunk);

    QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    // Checked without running the event loop again: the click itself has to end the window, and
    // exactly once.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(dialog.WasCancelled());
    QVERIFY(dialog.GetErrorText().isEmpty());
    QVERIFY(!dialog.IsTransferring());
    QCOMPARE(fileContent(localPath()), part);
    server.stop();
}

// The request is out and no answer comes: the cancel ends the wait, not the stall limit.
void TestTransfers::cancelWhileTheServerSaysNothing()
{
    RawHttpServer server;
    server.setAnswer({}, true);
    QVERIFY(server.start());
    CFileDownloadDlg dialog(server.url(kDownloadTarget), localPath());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    // Makes sure the request has reached the server, so that the cancel meets a worker waiting for
    // the answer and not one still connecting.
    QTRY_COMPARE(server.requests().size(), 1);

    QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(dialog.WasCancelled());
    QVERIFY(dialog.GetErrorText().isEmpty());
    QVERIFY(!dialog.IsTransferring());
    server.stop();
}

void TestTransfers::unwritableFileWaitsForCancel()
{
    RawHttpServer server;
    server.setAnswer(answerWithLength("0123456789", 10));
    QVERIFY(server.start());
    // The parent folders do not exist, so the file cannot be created.
    CFileDownloadDlg dialog(server.url(kDownloadTarget), m_folder->filePath(QStringLiteral("no/such/folder/item.dat")));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    // Here a timeout is the expected outcome: the window stays open although its worker has ended,
    // and it gives no result until the user closes it.
    QVERIFY(!finished.wait(300));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.IsTransferring());
    QCOMPARE(dialog.GetProgressBar()->value(), 0);
    // No request went out, which shows that the file is opened before the server is asked for
    // anything.
    QVERIFY(server.requests().isEmpty());

    // Escape takes the dialog's reject path, so this covers leaving the window without the button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(dialog.GetErrorText().isEmpty());
}

// The window and the server depend on each other: the bar's signal reaches the pacer, and the
// pacer releases the next piece. If the window stopped handling events, the server would fall back
// to single chunks with a pause before each, and the test would fail on its count or its time
// limit instead of hanging.
void TestTransfers::staysResponsiveDuringLargeDownload()
{
    // 16 MB in pieces, each after the first sent once the window has shown the bar move again.
    constexpr qsizetype kPiece = 512 * 1024;
    constexpr int kPieces = 32;
    // Declared before the server, like the pacer, because the handler refers to both; locals are
    // destroyed in reverse order, so they outlive the server.
    const QByteArray piece = patternBody(kPiece);
    ProgressPacer pacer;
    LocalHttpServer server;
    server.server().Get("/CommonGetZipDownAction.olm", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content_provider(
            size_t(kPiece * kPieces), "application/octet-stream", [&](size_t offset, size_t, httplib::DataSink &sink) {
                // One buffer serves the whole body. Offset 524288 + 100 lies in piece 1 at
                // position 100, and piece 1 needs one shown value before it goes out in full.
                const qsizetype inPiece = qsizetype(offset) % kPiece;
                const bool shown = pacer.WaitUntilShown(int(qsizetype(offset) / kPiece));
                // Once the values have been shown, the rest of the piece goes out in one write.
                // Otherwise a single chunk is sent, cut at the end of the piece so that the next
                // call starts on a piece boundary and asks for a higher count.
                const qsizetype length = shown ? kPiece - inPiece : std::min<qsizetype>(kChunk, kPiece - inPiece);
                sink.write(piece.constData() + inPiece, size_t(length));
                return true;
            });
    });
    QVERIFY(server.start());
    CFileDownloadDlg dialog(server.url(kDownloadTarget), localPath());
    // The bar's values the window showed while the worker was still reading.
    QList<int> partWay;
    connect(dialog.GetProgressBar(), &QProgressBar::valueChanged, this, [&](int value) {
        // IsTransferring() leaves out the values set after the worker has ended, such as a last
        // jump to the maximum, and value > 0 leaves out a reset. Counting either would release a
        // piece for progress that was not shown part way.
        if (dialog.IsTransferring() && value > 0 && (partWay.isEmpty() || partWay.last() != value)) {
            partWay << value;
            pacer.Shown();
        }
    });
    QCOMPARE(runToEnd(dialog, 60000), int(QDialog::Accepted));
    QCOMPARE(QFileInfo(localPath()).size(), kPiece * kPieces);
    // The window kept handling its events while the worker read: the server went on only as the
    // window showed the bar move, once for every piece but the last.
    QVERIFY2(partWay.size() >= kPieces - 1, qPrintable(QString::number(partWay.size())));
}

void TestTransfers::upload_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("accepted") << uploadAnswer(kCompleteAnswer) << true << QString();
    // The message quotes the service's own Result text in the brackets.
    QTest::newRow("refused") << uploadAnswer("<Result>Fail</Result>") << false
                             << QStringLiteral("서버에서 업로드 오류 응답을 받았습니다 : (Fail)");
    // Success alone is not enough: with one of the expected elements gone, the answer counts as a
    // failure and the general text is shown.
    QByteArray withoutKey3 = kCompleteAnswer;
    withoutKey3.replace("<key3>k3</key3>", "");
    QTest::newRow("without key3") << uploadAnswer(withoutKey3) << false << CFileUploadDlg::kFailedText;
    QTest::newRow("not XML") << QByteArray("Internal error") << false << CFileUploadDlg::kFailedText;
}

void TestTransfers::upload()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, errorText);
    // The extra 17 bytes make the last piece of the upload a short one.
    const QByteArray package = patternBody(30 * CUpThread::kChunkSize + 17);
    QFile file(localPath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
    file.close();
    QByteArray received;
    std::string receivedName;
    LocalHttpServer server;
    server.server().Post(kUploadTarget.toStdString(), [&](const httplib::Request &req, httplib::Response &res) {
        // The file is looked up by its form field name. The name sent with it must be the dialog's
        // third argument, not item.dat, the name on disk.
        const auto part = req.get_file_value("SCRIPT_DOC_NM");
        received = QByteArray::fromStdString(part.content);
        receivedName = part.filename;
        res.set_content(answer.toStdString(), "text/xml");
    });
    QVERIFY(server.start());
    CFileUploadDlg dialog(server.url(kUploadTarget), localPath(), QStringLiteral("demo_P01_abc"));

    QCOMPARE(runToEnd(dialog), accepted ? QDialog::Accepted : QDialog::Rejected);
    QCOMPARE(dialog.GetErrorText(), errorText);
    QCOMPARE(received, package);
    QCOMPARE(receivedName, std::string("demo_P01_abc"));
    // Holds for refused uploads too, since the answer comes after the whole file was sent. The bar
    // counts the bytes of the file, without the form data around them.
    QCOMPARE(dialog.GetProgressBar()->value(), package.size());
    const CUploadAnswer expected {true, QStringLiteral("http://h/p.lmi"), QStringLiteral("http://h/d"),
        QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")};
    // A refused answer must leave the default value, so that no single field of it can be used by
    // mistake.
    QCOMPARE(dialog.GetUploadAnswer(), accepted ? expected : CUploadAnswer());
}

void TestTransfers::uploadOfMissingFileFails()
{
    LocalHttpServer server;
    QVERIFY(server.start());
    CFileUploadDlg dialog(
        server.url(kUploadTarget), m_folder->filePath(QStringLiteral("gone.zip")), QStringLiteral("x"));
    // Unlike the download to an unwritable path, this window closes by itself and has an error
    // text.
    QCOMPARE(runToEnd(dialog), int(QDialog::Rejected));
    QCOMPARE(dialog.GetErrorText(), CFileUploadDlg::kFailedText);
}

void TestTransfers::cancelledUploadHasNoErrorText()
{
    const QByteArray package = patternBody(64 * CUpThread::kChunkSize);
    QFile file(localPath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
    file.close();
    LocalHttpServer server;
    server.server().Post(kUploadTarget.toStdString(), [](const httplib::Request &, httplib::Response &res) {
        res.set_content(uploadAnswer(kCompleteAnswer).toStdString(), "text/xml");
    });
    QVERIFY(server.start());
    CFileUploadDlg dialog(server.url(kUploadTarget), localPath(), QStringLiteral("x"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Cancel as soon as the window shows the upload has begun, whether or not it gets to the end.
    connect(dialog.GetProgressBar(), &QProgressBar::valueChanged, &dialog, [&] {
        if (dialog.IsTransferring())
            QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    });
    dialog.open();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(dialog.WasCancelled());
    QVERIFY(dialog.GetErrorText().isEmpty());
    // Even if the service accepted the upload before the cancel took effect, its answer is not
    // handed out.
    QCOMPARE(dialog.GetUploadAnswer(), CUploadAnswer());
}

void TestTransfers::cancelDoesNotWaitForTheAnswer()
{
    const QByteArray package = patternBody(10 * CUpThread::kChunkSize);
    QFile file(localPath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
    file.close();
    // Declared before the server because the handler refers to it and must not outlive it.
    AnswerGate gate;
    LocalHttpServer server;
    server.server().Post(kUploadTarget.toStdString(), [&gate](const httplib::Request &, httplib::Response &res) {
        gate.Hold();
        res.set_content(uploadAnswer(kCompleteAnswer).toStdString(), "text/xml");
    });
    QVERIFY(server.start());
    CFileUploadDlg dialog(server.url(kUploadTarget), localPath(), QStringLiteral("x"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    QTRY_VERIFY(gate.IsHolding());
    // The handler runs once the whole request has arrived, but the window may learn of the last
    // bytes later, so the bar is waited for separately.
    QTRY_COMPARE(dialog.GetProgressBar()->value(), package.size());
    QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    // The window ended while the service was still working on its answer.
    QVERIFY(gate.IsHolding());
    // Lets the handler finish. The window's result was settled by the click, so the checks below
    // do not depend on this answer.
    gate.Release();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(dialog.GetErrorText().isEmpty());
}

// Both progress windows write their line in 8-point 맑은 고딕.
void TestTransfers::textInTheDialogFont()
{
    const CFileDownloadDlg download(QStringLiteral("127.0.0.1:1/d"), localPath());
    const CFileUploadDlg upload(QStringLiteral("127.0.0.1:1/u"), localPath(), QStringLiteral("x"));
    for (const QDialog *dialog : {static_cast<const QDialog *>(&download), static_cast<const QDialog *>(&upload)}) {
        const QLabel *line = dialog->findChild<QLabel *>();
        QVERIFY(line);
        QCOMPARE(line->font().family(), QStringLiteral("맑은 고딕"));
        QCOMPARE(line->font().pointSize(), 8);
    }
}

// Creates the application object that the widgets and the event loop need. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTransfers)
#include "tst_transfers.moc"

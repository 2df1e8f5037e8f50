/*
 * Runs the save, open and share commands against a local HTTP service that goes wrong in a chosen
 * way, then checks what the seller is told and that the product and its files are left as they
 * should be. Each test, and each row of a data-driven one, gets its own FaultyService and an
 * editor logged in to it. The test sets the service's public fields, queues the answers to the
 * expected windows on a ModalPlayer and then starts the command. The service answers on its own
 * threads, and its gate can hold an answer back, so the gate must be released before anything is
 * taken down.
 */
#include "answergate.h"
#include "canvas/lmeditctrl.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "hostilepackages.h"
#include "localhttpserver.h"
#include "packagefixture.h"
#include "photos.h"
#include "rawarchive.h"
#include "postedcalls.h"
#include "service/filedownloaddlg.h"
#include "service/fileuploaddlg.h"
#include "service/loginkey.h"
#include "skin/obimgbutton.h"
#include "workflow/productworkflow.h"
#include "workflow/unpackdlg.h"
#include "workflowfixture.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <mutex>

namespace {

const QString kUser = QStringLiteral("seller");
const QString kPassword = QStringLiteral("pw1234");
// The service's answers spell out P01 and P7 themselves, so this constant and kListedId have to be
// changed together with them.
const QString kPnsCd = QStringLiteral("P01");
const QString kListedId = QStringLiteral("P7");

// Wraps the elements in the declaration and the root element. They are inserted as they are,
// without escaping, so callers pass well-formed markup.
QByteArray xml(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Response>" + elements + "</Response>";
}

// The answer that makes a save succeed. The test of a missing key3 takes this text and cuts that
// one element out, so nothing else differs.
const QByteArray kCompleteAnswer = xml("<Result>Success</Result><LmiPath>http://h/p.lmi</LmiPath><LmiUrl>http://h/d"
                                       "</LmiUrl><key1>k1</key1><key2>k2</key2><key3>k3</key3>");

QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

// A service with the faults a test asks for, counting what it is asked.
class FaultyService final
{
public:
    // Chooses how answerDownload() replies. It is read when the request arrives, so a test sets it
    // before it opens the product.
    enum class Download
    {
        Package, // the listed product's package
        Unannounced, // the package without a Content-Length
        NotAnArchive, // ten bytes of text
        NoPackage, // an archive without the product's files
        HeldHalfWay, // part of a long package, then nothing until released
        Huge, // a terabyte announced, zeros without end
        Given, // the bytes of given
    };

    // Registers one handler for each address the commands use. The handlers keep a pointer to this
    // object and run on the server's threads, so the object must stay in place while the server
    // lives.
    FaultyService()
    {
        httplib::Server &server = m_server.server();
        server.Get("/CommonLoginAction.olm", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(xml("<Result>Success</Result><PnsCd>P01</PnsCd>").toStdString(), "text/xml");
        });
        server.Get("/CommonGetProdKeyAction.olm", [this](const httplib::Request &, httplib::Response &res) {
            // Counted before the answer is chosen, so refused requests count too. The first
            // identifier given is P1, and a second request would give P2.
            const int number = ++keyRequests;
            res.set_content(
                (refuseKey ? xml("<Result>Fail</Result>") : xml("<ItemId>P" + QByteArray::number(number) + "</ItemId>"))
                    .toStdString(),
                "text/xml");
        });
        server.Post("/CommonProductUploadAction.olm", [this](const httplib::Request &req, httplib::Response &res) {
            // Counted on arrival, before the hold below, so an upload that is cancelled while it
            // waits still counts as one.
            ++uploads;
            {
                // The lock has a block of its own so that it is released before the gate may hold
                // this thread; otherwise uploadName() would be blocked for as long.
                std::lock_guard lock(m_mutex);
                m_uploadName = QString::fromStdString(req.get_file_value("SCRIPT_DOC_NM").filename);
            }
            if (holdUpload)
                gate.Hold();
            res.set_content(uploadAnswer.toStdString(), "text/xml");
        });
        server.Get("/CommonGetItemListAction.olm", [this](const httplib::Request &, httplib::Response &res) {
            // Lists a single product under the title the tests choose by. With an empty listedKey1
            // the key1 element is still there but has no content.
            res.set_content(
                xml("<totCnt>1</totCnt><pageSize>15</pageSize><curPageNo>1</curPageNo><maxPage>1</maxPage>"
                    "<list><item><itemId>P7</itemId><itemNm>의자</itemNm><totCnt>1</totCnt><lmiCnt>1</lmiCnt>"
                    "<key1>"
                    + listedKey1 + "</key1><key2>b</key2><key3>c</key3></item></list>")
                    .toStdString(),
                "text/xml");
        });
        server.Get("/CommonGetZipDownAction.olm",
            [this](const httplib::Request &, httplib::Response &res) { answerDownload(res); });
    }

    // The package of the listed product, as the service keeps it.
    static PackageFixture listedPackage()
    {
        // The identifier and the title match the entry in the list above. Being static, the
        // function also serves the data functions, which run before a service exists.
        PackageFixture package;
        package.itemId = kListedId;
        package.title = QStringLiteral("의자");
        package.categoryPaths = {QStringLiteral("가구/인테리어|거실가구|소파")};
        return package;
    }

    bool start() { return m_server.start() && m_folder.isValid(); }
    QString host() const { return m_server.host(); }
    QString uploadName() const
    {
        // The name is written on a server thread and read on the test's thread.
        std::lock_guard lock(m_mutex);
        return m_uploadName;
    }

    // Both counters are raised on server threads while the test reads them, hence atomic.
    std::atomic<int> keyRequests {0};
    std::atomic<int> uploads {0};
    // The settings from here to given have no lock: a test writes them before it starts the
    // command whose request reads them.
    bool refuseKey = false;
    bool holdUpload = false;
    QByteArray uploadAnswer = kCompleteAnswer;
    QByteArray listedKey1 = "a";
    Download download = Download::Package;
    QByteArray given;
    AnswerGate gate;
    // 5120 bytes. The test that cancels half-way waits for the progress bar to show exactly this
    // value.
    static constexpr qsizetype kHeldPart = 5 * 1024;

private:
    // Writes the package afresh for each request and returns its bytes, or an empty array if the
    // file cannot be read back.
    QByteArray file(bool withPackage) const
    {
        const QString path = m_folder.filePath(QStringLiteral("package.zip"));
        PackageFixture package = listedPackage();
        // Packed under P8, the archive can be unpacked but does not hold the P7 that was asked
        // for.
        if (!withPackage)
            package.itemId = QStringLiteral("P8");
        QFile::remove(path);
        package.write(path);
        QFile zip(path);
        return zip.open(QIODevice::ReadOnly) ? zip.readAll() : QByteArray();
    }

    void answerDownload(httplib::Response &res)
    {
        switch (download) {
        case Download::Package:
        case Download::NoPackage:
            res.set_content(file(download == Download::Package).toStdString(), "application/zip");
            break;
        case Download::Unannounced: {
            const std::string body = file(true).toStdString();
            // A chunked answer carries no Content-Length. The provider is called again after each
            // write: at offset 0 it sends the whole body, and on the next call it ends the answer.
            // The body is captured by value because these calls come after answerDownload() has
            // returned.
            res.set_chunked_content_provider("application/zip", [body](size_t offset, httplib::DataSink &sink) {
                if (offset == 0)
                    sink.write(body.data(), body.size());
                else
                    sink.done();
                return true;
            });
            break;
        }
        case Download::NotAnArchive:
            res.set_content("0123456789", "application/zip");
            break;
        case Download::Given:
            res.set_content(given.toStdString(), "application/zip");
            break;
        case Download::Huge:
            // Announces 1,000,000,000,000 bytes and supplies them 64 KiB at a time from one shared
            // buffer, so the size costs no memory here. Once the client hangs up, write() returns
            // false and the answer ends.
            res.set_content_provider(
                size_t(1000000000000), "application/zip", [](size_t, size_t, httplib::DataSink &sink) {
                    static const std::string zeros(64 * 1024, '\0');
                    return sink.write(zeros.data(), zeros.size());
                });
            break;
        case Download::HeldHalfWay:
            // Announces 102400 bytes but sends 5120. The second call arrives with offset 5120,
            // waits at the gate and then returns false, which breaks the answer off incomplete.
            res.set_content_provider(
                size_t(100 * 1024), "application/zip", [this](size_t offset, size_t, httplib::DataSink &sink) {
                    if (offset > 0) {
                        gate.Hold();
                        return false;
                    }
                    const std::string part(size_t(kHeldPart), 'x');
                    sink.write(part.data(), part.size());
                    return true;
                });
            break;
        }
    }

    LocalHttpServer m_server;
    QTemporaryDir m_folder;
    // Guards m_uploadName; mutable so that the const uploadName() can lock it.
    mutable std::mutex m_mutex;
    QString m_uploadName;
};

} // namespace

// What the product commands do when the service, the disk or the seller gets in the way; against
// a loopback service that fails on purpose.
class TestWorkflowFaults final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondSaveReusesTheIdentifier();
    void saveFailures_data();
    void saveFailures();
    void openFailures_data();
    void openFailures();
    void hostilePackagesAreRefused_data();
    void hostilePackagesAreRefused();
    void cancellingTheOpenKeepsTheProduct();
    void shareCodesNeedKey1_data();
    void shareCodesNeedKey1();

private:
    COpenProduct &product() const { return m_editor->Main().Product(); }
    QString workFile(const QString &name) const { return m_editor->Session().workFolder + QLatin1Char('/') + name; }
    // Where the open command puts the downloaded package. The failure tests check that nothing is
    // left there.
    QString downloaded() const { return m_editor->Session().downloadFolder + QStringLiteral("/item.dat"); }

    std::unique_ptr<FaultyService> m_service;
    std::unique_ptr<WorkflowFixture> m_editor;
};

// Runs before each row as well, so the counters start at zero and the first identifier is P1 every
// time. The service must be running before the fixture is built, because the fixture logs in to
// it.
void TestWorkflowFaults::init()
{
    m_service = std::make_unique<FaultyService>();
    QVERIFY(m_service->start());
    m_editor = std::make_unique<WorkflowFixture>(m_service->host(), kUser, kPassword);
    QCOMPARE(m_editor->Session().pnsCd, kPnsCd);
}

// The gate is released first, since a handler still waiting there would keep its server thread
// busy while the service shuts down. The editor goes before the service it talks to.
void TestWorkflowFaults::cleanup()
{
    m_service->gate.Release();
    m_editor.reset();
    m_service.reset();
}

void TestWorkflowFaults::secondSaveReusesTheIdentifier()
{
    m_editor->MakeProduct(QStringLiteral("의자"), 2);
    // One confirmation for each of the two saves.
    ModalPlayer player({WorkflowFixture::ConfirmSaveOptions(), WorkflowFixture::ConfirmSaveOptions()});
    player.Pass("CFileUploadDlg");
    // Called on the workflow instead of through the button, because the result of the save is
    // wanted.
    QVERIFY(m_editor->Workflow().SaveProduct());
    QCOMPARE(product().Header().itemID, QStringLiteral("P1"));
    QCOMPARE(product().GetUploadAnswer().key3, QStringLiteral("k3"));
    QVERIFY(!product().IsModified());
    // The package travels under the name the service expects; the file on disk is named without a
    // credential.
    QCOMPARE(m_service->uploadName(), kUser + "_" + kPnsCd + "_" + ServiceApi::LoginKey(kUser, kPassword));
    QCOMPARE(m_editor->Workflow().ArchivePath(), workFile(QStringLiteral("P1.zip")));

    m_editor->ChangeDetails();
    QVERIFY(m_editor->Workflow().SaveProduct());
    // Two uploads with a single key request: the second save kept P1 instead of asking for P2.
    QCOMPARE(m_service->keyRequests.load(), 1);
    QCOMPARE(m_service->uploads.load(), 2);
    QCOMPARE(product().Header().itemID, QStringLiteral("P1"));
    QCOMPARE(player.seen(), (QStringList {"CSave2Dlg", "CSave2Dlg"}));
}

void TestWorkflowFaults::saveFailures_data()
{
    // saveFailures() acts on this text, not on the row's name. The two can differ, as in the row
    // named "answer without key3", whose fault is "without key3".
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QString>("itemId"); // afterwards
    QTest::addColumn<int>("uploads");

    const QString options = QStringLiteral("CSave2Dlg");
    // Where the work folder can be written and has room, the reason names the folder the save failed in.
    const auto failedIn = [](const QString &words) {
        // The work folder is not known yet, since the rows are built before init() creates the
        // editor. The mark {work} stands in the text until saveFailures() replaces it.
        return message(words + QStringLiteral("\n작업 폴더에 파일을 쓰지 못했습니다.\n{work}"));
    };
    QTest::newRow("no photographs") << "no photographs" << QStringList {message(CProductWorkflow::kNoPhotographsText)}
                                    << "" << 0;
    // The edit on the canvas cannot be saved over its working copy: uploading now would send the
    // picture without it.
    QTest::newRow("edit not saved") << "edit not saved" << QStringList {message(CProductWorkflow::kFilesNotWrittenText)}
                                    << "" << 0;
    // The identifier is requested only after the options are confirmed, so here the product still
    // has none.
    QTest::newRow("options cancelled") << "options cancelled" << QStringList {options} << "" << 0;
    QTest::newRow("no product key") << "no product key"
                                    << QStringList {options, message(CProductWorkflow::kNoProductKeyText)} << "" << 0;
    // P9 is set by the test itself, so no key is requested and the names of the files to be
    // written are known beforehand.
    QTest::newRow("pictures not written")
        << "pictures not written" << QStringList {options, failedIn(CProductWorkflow::kFilesNotWrittenText)} << "P9"
        << 0;
    QTest::newRow("archive not written") << "archive not written"
                                         << QStringList {options, failedIn(CProductWorkflow::kArchiveNotWrittenText)}
                                         << "P9" << 0;
    // The product keeps P1 although the upload was refused.
    QTest::newRow("refused") << "refused"
                             << QStringList {options,
                                    message(QStringLiteral("서버에서 업로드 오류 응답을 받았습니다 : (Fail)"))}
                             << "P1" << 1;
    // The answer reports success, yet a missing key makes the save fail.
    QTest::newRow("answer without key3") << "without key3"
                                         << QStringList {options, message(CFileUploadDlg::kFailedText)} << "P1" << 1;
    // The upload window is in the log here because the test answers it; in the other rows it is
    // let through unlogged. No message follows, as the seller cancelled it.
    QTest::newRow("upload cancelled") << "upload cancelled" << QStringList {options, "CFileUploadDlg"} << "P1" << 1;
}

void TestWorkflowFaults::saveFailures()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, seen);
    QFETCH(QString, itemId);
    QFETCH(int, uploads);
    m_editor->MakeProduct(QStringLiteral("의자"), fault == QStringLiteral("no photographs") ? 0 : 1);
    m_editor->ChangeDetails();
    ModalPlayer player;
    // The two faults left out of the next condition stop the save before its options appear, so
    // they get no answer for that dialog.
    if (fault == QStringLiteral("options cancelled"))
        player.Add(ModalPlayer::Reject());
    else if (fault != QStringLiteral("no photographs") && fault != QStringLiteral("edit not saved"))
        player.Add(WorkflowFixture::ConfirmSaveOptions());
    if (fault == QStringLiteral("upload cancelled")) {
        m_service->holdUpload = true;
        // Waits until the service holds the upload and only then cancels. The request has
        // certainly arrived by that time, so the expected count of 1 does not depend on timing.
        player.Add([this](QWidget *window) {
            auto *upload = qobject_cast<CFileUploadDlg *>(window);
            QVERIFY(upload);
            QTRY_VERIFY(m_service->gate.IsHolding());
            QTest::mouseClick(upload->GetCancelButton(), Qt::LeftButton);
        });
    } else {
        player.Pass("CFileUploadDlg");
        // When the options are cancelled no message appears and this answer stays unused. The test
        // therefore compares the log and does not ask for finished().
        player.Add(ModalPlayer::Answer());
    }
    m_service->refuseKey = fault == QStringLiteral("no product key");
    if (fault == QStringLiteral("refused"))
        m_service->uploadAnswer = xml("<Result>Fail</Result>");
    if (fault == QStringLiteral("without key3"))
        m_service->uploadAnswer = QByteArray(kCompleteAnswer).replace("<key3>k3</key3>", "");
    if (fault == QStringLiteral("pictures not written") || fault == QStringLiteral("archive not written")) {
        product().Header().itemID = QStringLiteral("P9");
        const QString blocked = fault.startsWith(QStringLiteral("pictures")) ? QStringLiteral("P9_0001_sav.jpg")
                                                                             : QStringLiteral("P9.zip");
        // A directory already bearing the file's name makes writing that file fail, while the work
        // folder itself stays writable. P9_0001_sav.jpg stops the pictures and P9.zip stops the
        // archive.
        QVERIFY(QDir().mkpath(workFile(blocked)));
    }
    CLmEditCtrl &canvas = *m_editor->Main().GetCanvas();
    if (fault == QStringLiteral("edit not saved")) {
        // Leaves an edit on the canvas that the save has to store first. Replacing the working
        // copy with a directory of the same name then makes storing it fail.
        canvas.SetBrightness(100);
        const QString working = product().Images().GetAt(0).workingPath;
        QVERIFY(QFile::remove(working) && QDir().mkpath(working));
    }

    QVERIFY(!m_editor->Workflow().SaveProduct());
    // The message shows the folder with the platform's own separators, so the expected text is
    // given the same form.
    seen.replaceInStrings(QStringLiteral("{work}"), QDir::toNativeSeparators(product().WorkFolder()));
    QTRY_COMPARE(player.seen(), seen);
    QCOMPARE(product().Header().itemID, itemId);
    QCOMPARE(m_service->uploads.load(), uploads);
    QVERIFY(product().IsModified());
    // Equal to an empty answer: a failed save, even one that reached the service, must leave no
    // keys behind.
    QCOMPARE(product().GetUploadAnswer(), CUploadAnswer());
    // Asks for a file and not merely for existence, because one row has put a directory of this
    // name there itself.
    QVERIFY(!QFileInfo(workFile(QStringLiteral("P9.zip"))).isFile());
    // The edit stays pending only where it could not be stored. In the other rows the canvas has
    // nothing unsaved.
    QCOMPARE(canvas.IsModified(), fault == QStringLiteral("edit not saved"));
}

void TestWorkflowFaults::openFailures_data()
{
    QTest::addColumn<FaultyService::Download>("download");
    QTest::addColumn<QString>("message"); // none when empty

    // Failures after the download show this general line with the reason below it. Failures of the
    // download itself show their own text alone.
    const QString notOpened = CProductWorkflow::kNotAnArchiveText + QLatin1Char('\n');
    QTest::newRow("no Content-Length") << FaultyService::Download::Unannounced << CFileDownloadDlg::kFailedText;
    QTest::newRow("larger than a package") << FaultyService::Download::Huge << CFileDownloadDlg::kTooLargeText;
    QTest::newRow("not an archive") << FaultyService::Download::NotAnArchive
                                    << notOpened + CUnpackDlg::kNotAnArchiveText;
    QTest::newRow("no package in the archive")
        << FaultyService::Download::NoPackage << notOpened + CProductWorkflow::kUnreadablePackageText;
    // Cancelling is the seller's own choice, so no message is expected.
    QTest::newRow("cancelled half-way") << FaultyService::Download::HeldHalfWay << QString();
}

void TestWorkflowFaults::openFailures()
{
    QFETCH(FaultyService::Download, download);
    // This local hides the helper function of the same name, which is why the prefix is written
    // out further down.
    QFETCH(QString, message);
    m_editor->MakeProduct(QStringLiteral("책상"), 1);
    m_service->download = download;
    ModalPlayer player({WorkflowFixture::OpenTitled(QStringLiteral("의자"))});
    if (download == FaultyService::Download::HeldHalfWay) {
        player.Add([](QWidget *window) {
            auto *dialog = qobject_cast<CFileDownloadDlg *>(window);
            QVERIFY(dialog);
            // Waits until the part sent has been counted, so that the cancel falls in the middle
            // of the transfer and not before its first byte.
            QTRY_COMPARE(dialog->GetProgressBar()->value(), int(FaultyService::kHeldPart));
            QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
        });
    } else {
        player.Pass("CFileDownloadDlg");
    }
    player.Pass("CUnpackDlg");
    if (!message.isEmpty())
        player.Add(ModalPlayer::Answer());

    m_editor->Click(IdOpenProduct);
    QTRY_VERIFY(player.finished());
    QStringList expected {"COpenFileDlg"};
    // The download window is logged only in the row where a queued answer handled it.
    if (download == FaultyService::Download::HeldHalfWay)
        expected << "CFileDownloadDlg";
    if (!message.isEmpty())
        expected << QStringLiteral("message: ") + message;
    QCOMPARE(player.seen(), expected);
    // Whatever went wrong, the product in hand stays as it was.
    QCOMPARE(product().GetState(), COpenProduct::NewProduct);
    QCOMPARE(product().Images().GetCount(), 1);
    // The file is checked as well as the count: an open that emptied the work folder too early
    // would leave the entry without its picture.
    QVERIFY(QFile::exists(product().Images().GetAt(0).workingPath));
    // Nor does the download stay in the session's folder.
    QVERIFY(!QFileInfo::exists(downloaded()));
}

// Builds one row for each hostile variant of the listed package. The archive's bytes are kept in
// the row, so the temporary folder may vanish when this function returns.
void TestWorkflowFaults::hostilePackagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("refusal");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.zip"));
    for (const HostilePackages::Case &hostile : HostilePackages::From(FaultyService::listedPackage())) {
        // All cases use the same path, so the previous archive is removed first.
        QFile::remove(path);
        QFile written(path);
        // The archive is written before the QFile opens it; && keeps that order and skips the
        // reading if the writing failed.
        QVERIFY(RawArchive::Write(path, hostile.entries) && written.open(QIODevice::ReadOnly));
        QTest::newRow(hostile.name) << written.readAll() << hostile.refusal;
    }
}

// Each package the service never writes is refused in plain words saying what is wrong with it, and
// the product in hand stays.
void TestWorkflowFaults::hostilePackagesAreRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, refusal);
    m_editor->MakeProduct(QStringLiteral("책상"), 1);
    m_service->download = FaultyService::Download::Given;
    // The list still offers P7 as usual, so the open gets as far as the downloaded bytes before
    // anything is refused.
    m_service->given = archive;
    ModalPlayer player({WorkflowFixture::OpenTitled(QStringLiteral("의자")), ModalPlayer::Answer()});
    player.Pass("CFileDownloadDlg");
    player.Pass("CUnpackDlg");

    m_editor->Click(IdOpenProduct);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(),
        (QStringList {"COpenFileDlg", message(CProductWorkflow::kNotAnArchiveText + QLatin1Char('\n') + refusal)}));
    QCOMPARE(product().GetState(), COpenProduct::NewProduct);
    // The package carries another title, so this would show a header taken over before the
    // refusal.
    QCOMPARE(product().Header().title, QStringLiteral("책상"));
    QCOMPARE(product().Images().GetCount(), 1);
    QVERIFY(QFile::exists(product().Images().GetAt(0).workingPath));
    QVERIFY(!QFileInfo::exists(downloaded()));
}

// 취소 while the package is unpacked and read keeps the product in hand exactly as it was, its
// unsaved change included, and leaves nothing of the package behind. The package's photographs are
// large enough that reading them outlasts the moment the seller sees the window.
void TestWorkflowFaults::cancellingTheOpenKeepsTheProduct()
{
    PackageFixture package = FaultyService::listedPackage();
    package.photographs = 16;
    RawArchive::Entries entries = package.entries();
    // One large picture is made once and put in place of the data of every .lmi entry, for a
    // product of 16 photographs.
    const QByteArray large = WithRepeatedScans(2400, 1600, 20);
    for (RawArchive::Entry &entry : entries) {
        if (entry.name.endsWith(".lmi"))
            entry.data = large;
    }
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("large.zip"));
    QFile written(archive);
    QVERIFY(RawArchive::Write(archive, entries) && written.open(QIODevice::ReadOnly));
    m_service->download = FaultyService::Download::Given;
    m_service->given = written.readAll();

    m_editor->MakeProduct(QStringLiteral("책상"), 1);
    m_editor->ChangeDetails();
    // Copied before the open, so that the comparison afterwards is against the earlier state and
    // not the product's own header.
    const ProductHeader header = product().Header();
    const QString workingPath = product().Images().GetAt(0).workingPath;
    // The unpack window is answered here and not let through, so it appears in the log. Escape
    // acts as its cancel.
    ModalPlayer player({WorkflowFixture::OpenTitled(QStringLiteral("의자")), [](QWidget *window) {
                            auto *unpack = qobject_cast<CUnpackDlg *>(window);
                            QVERIFY(unpack);
                            QTest::keyClick(unpack, Qt::Key_Escape);
                        }});
    player.Pass("CFileDownloadDlg");

    m_editor->Click(IdOpenProduct);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), (QStringList {"COpenFileDlg", "CUnpackDlg"}));
    QCOMPARE(product().GetState(), COpenProduct::NewProduct);
    QVERIFY(product().Header() == header);
    QVERIFY(product().IsModified());
    QCOMPARE(product().Images().GetCount(), 1);
    // The same path, not just another copy of the picture, must still be in use.
    QCOMPARE(product().Images().GetAt(0).workingPath, workingPath);
    QVERIFY(QFile::exists(workingPath));
    // entryList() is empty for a missing folder too, so the check passes whether the staging
    // folder was removed or only emptied.
    const QDir staging(m_editor->Session().downloadFolder + QLatin1Char('/') + CProductWorkflow::kStagingName);
    QCOMPARE(staging.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Both rows open the same product; the share dialog is expected only when the list gave a key1.
void TestWorkflowFaults::shareCodesNeedKey1_data()
{
    QTest::addColumn<QByteArray>("key1");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("listed with key1") << QByteArray("K1") << QStringList {"COpenFileDlg", "CShareDlg"};
    QTest::newRow("listed without key1") << QByteArray() << QStringList {"COpenFileDlg"};
}

void TestWorkflowFaults::shareCodesNeedKey1()
{
    QFETCH(QByteArray, key1);
    QFETCH(QStringList, seen);
    m_service->listedKey1 = key1;
    // The second answer is for the share dialog. In the row without key1 it stays unused, so this
    // test does not check finished().
    ModalPlayer player({WorkflowFixture::OpenTitled(QStringLiteral("의자")), ModalPlayer::Accept()});
    player.Pass("CFileDownloadDlg");
    player.Pass("CUnpackDlg");
    m_editor->Click(IdOpenProduct);
    QCOMPARE(product().GetState(), COpenProduct::OpenedProduct);
    QCOMPARE(product().Header().itemID, kListedId);
    // The key comes from the list entry, as this product was opened and not saved here.
    QCOMPARE(product().GetUploadAnswer().key1, QString::fromLatin1(key1));
    QCOMPARE(product().CurrentImage(), 0);
    m_editor->Click(IdShare);
    // Lets posted calls run before the log is compared, so a share dialog that opened late would
    // still be seen.
    LetPostedCallsArrive();
    QCOMPARE(player.seen(), seen);
}

QTEST_MAIN(TestWorkflowFaults)
#include "tst_workflowfaults.moc"

#include "modalplayer.h"
#include "rawarchive.h"
#include "rawhttpserver.h"
#include "referenceservice.h"
#include "releasepack.h"
#include "service/curleasy.h"
#include "startedprogram.h"
#include "support/lmreg.h"
#include "support/updatelock.h"
#include "testenvironment.h"
#include "updatefixture.h"
#include "updater/maindlg.h"
#include "updater/obupdateapp.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

// Higher than the built-in version below, so a release published under it is an update unless the
// test records or publishes something else.
const QByteArray kVersion = QByteArrayLiteral("1209260");
constexpr qint64 kBuiltInVersion = 1209250;
// Shown when the version file or the archive could not be fetched. The next text stands for a
// release that was fetched, or could have been, but is not installed. The tests use the difference
// to tell how far the updater got.
const QString kDownloadFailed = QStringLiteral("프로그램을 업데이트 하지 못했습니다.");
const QString kInstallFailed = QStringLiteral("프로그램을 설치하지 못했습니다.");
// The prefix is how ModalPlayer notes a message box. The rest is the question itself.
const QString kCancelQuestion = QStringLiteral("message: 취소하시겠습니까?");
const QString kBusy = QStringLiteral("이미 업데이트가 진행 중입니다.");
const QString kArchive = QStringLiteral("__Update.zip__");
// Has to outlast the slowest case, which is a stalled server or three silent attempts in a row.
// With stall limits of one or two seconds there is ample room.
constexpr int kUpdateTimeoutMs = 20000;
// Keeps the rows with a stalled server short: the updater gives up after two seconds without data.
constexpr int kStallSeconds = 2;

using UpdateFixture::ReadFile;

// For attempt 2 the text ends in 2/3. The total is fixed, so the updater must make exactly three
// attempts for the test of the silent service to pass.
QString readingVersionFile(int attempt)
{
    return QStringLiteral("업데이트 정보를 확인하고 있습니다. (시도 %1/3)").arg(attempt);
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Every file of the folder with its content, the partly downloaded archive aside.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    return UpdateFixture::Snapshot(folder, kArchive);
}

// Empty both when the programs have no settings yet and when no version is among them. After a
// refused update either one is right.
std::optional<QString> recordedVersion()
{
    CLmReg settings;
    return settings.OpenKey(CLmReg::AppKeyPath(), false) ? settings.ReadAppVersion() : std::nullopt;
}

} // namespace

// Qt Test calls init and cleanup around every row, so no row sees the program folder or the raw
// server of the one before. The reference service's data folder does carry over, and init clears
// just the archives in it.
class TestUpdater final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void installsASignedUpdate_data();
    void installsASignedUpdate();
    void refusesBadUpdates_data();
    void refusesBadUpdates();
    void refusesBeforeDownloading_data();
    void refusesBeforeDownloading();
    void aVersionFileTooLongIsNotRead_data();
    void aVersionFileTooLongIsNotRead();
    void cancelAsksAndDeletesThePartialArchive();
    void showsEachAttemptWhileTheServiceIsSilent_data();
    void showsEachAttemptWhileTheServiceIsSilent();
    void settlesAKilledUpdateAtItsStart();
    void leavesAnotherUpdaterAtWorkAlone();
    void aReadOnlyProgramFolderIsNotInstalledInto();
    void trustsTheEditorsAuthorityOverTls_data();
    void trustsTheEditorsAuthorityOverTls();
    void aboutBox();

private:
    QString program(const QString &name) const { return m_env->programFolder() + QLatin1Char('/') + name; }
    QString archiveOnService() const;
    void publish(const QByteArray &version);
    // The general form, for a service with its own data folder or an archive address that is not
    // the default one.
    void publish(const QByteArray &version, const QString &dataFolder, const QString &archiveUrl);
    void publishVersionFile(const QByteArray &text);
    CObUpdateApp::Setup setup() const;

    ReferenceService m_service;
    // Answers with exact bytes, for what a proper service would not do: leave out the length, drop
    // the connection, stall or stay silent. A test that needs it starts it, and cleanup stops it.
    RawHttpServer m_raw;
    std::unique_ptr<TestEnvironment> m_env;
};

void TestUpdater::initTestCase()
{
    QVERIFY(m_service.start());
}

void TestUpdater::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(StartedProgram::Install(program(QStringLiteral("LmEditor"))));
    // The service outlives the test, so archives published by the row before are still there. Its
    // version file may stay, as publishing overwrites it.
    QDir(m_service.dataFolder() + QStringLiteral("/updates")).removeRecursively();
}

void TestUpdater::cleanup()
{
    // Also runs after a failed row, so a server still holding a connection open does not reach
    // into the next one.
    m_raw.stop();
    m_env.reset();
}

QString TestUpdater::archiveOnService() const
{
    return m_service.dataFolder() + QStringLiteral("/updates/") + ReleasePack::ArchiveName(kVersion);
}

// An install tree with the recording stand-in as its editor, published for version.
void TestUpdater::publish(const QByteArray &version)
{
    publish(version, m_service.dataFolder(), ReleasePack::DefaultArchiveUrl(version));
}

// QVERIFY leaves just the function it stands in and needs one that returns void, which is why the
// publishing helpers give nothing back. When a check fails here the row is marked as failed, but
// its test goes on.
void TestUpdater::publish(const QByteArray &version, const QString &dataFolder, const QString &archiveUrl)
{
    const QString tree = m_env->path(QStringLiteral("tree"));
    QVERIFY(QDir().mkpath(tree) && StartedProgram::Install(tree + QStringLiteral("/LmEditor")));
    QVERIFY(UpdateFixture::WriteInstallTree(tree));
    QString error;
    QVERIFY2(ReleasePack::Publish(tree, version, UpdateFixture::TestSecretKey(), dataFolder, archiveUrl, error),
        qPrintable(error));
}

void TestUpdater::publishVersionFile(const QByteArray &text)
{
    // Guards against a version file that could not be made. An empty one would be refused as well,
    // and a row expecting a refusal would then pass for the wrong reason.
    QVERIFY(!text.isEmpty());
    QVERIFY(writeFile(m_service.dataFolder() + QStringLiteral("/version_user.ini"), text));
}

// The common starting point: a working updater that trusts the test key and reads the reference
// service's version file. Tests of special cases change a field or two of the copy they get.
CObUpdateApp::Setup TestUpdater::setup() const
{
    CObUpdateApp::Setup setup;
    setup.programFolder = m_env->programFolder();
    setup.versionFileUrl = m_service.url(QStringLiteral("/editor/version_user.ini"));
    setup.publicKey = UpdateFixture::TestPublicKey();
    setup.builtInVersion = kBuiltInVersion;
    setup.stallSeconds = kStallSeconds;
    return setup;
}

void TestUpdater::installsASignedUpdate_data()
{
    QTest::addColumn<bool>("announcesLength");
    QTest::addColumn<qint64>("recorded"); // 0: no version recorded yet
    QTest::newRow("from the reference service") << true << qint64(0);
    QTest::newRow("an answer without Content-Length") << false << qint64(0);
    // What an earlier updater recorded for a version nobody can compare is no floor.
    QTest::newRow("after a recorded version beyond the range") << true << std::numeric_limits<qint64>::max();
}

void TestUpdater::installsASignedUpdate()
{
    QFETCH(bool, announcesLength);
    QFETCH(qint64, recorded);
    // Written before the updater is made. The row's value, 9223372036854775807, lies beyond the
    // largest comparable version, so the built-in 1209250 has to serve as the floor. Otherwise
    // 1209260 would look older and be refused.
    if (recorded != 0) {
        CLmReg settings;
        QVERIFY(settings.OpenAppKey() && settings.WriteAppVersion(recorded));
    }
    publish(kVersion);
    if (!announcesLength) {
        // The same archive and a signature made for it, but from a server that does not announce a
        // length. The version file has to be written anew, since it carries the archive's address.
        m_raw.setAnswer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + ReadFile(archiveOnService()));
        QVERIFY(m_raw.start());
        const QString url = m_raw.url(QStringLiteral("/lumetra.zip"));
        publishVersionFile(UpdateFixture::SignedVersionFile(archiveOnService(), kVersion, url));
    }
    ModalPlayer player;
    CObUpdateApp app(setup());
    CMainDlg window(app);
    window.show();

    // After a successful install the window closes by itself, so its disappearance is the sign to
    // wait for. If it stays open, the message shows where it got stuck.
    QTRY_VERIFY2_WITH_TIMEOUT(
        !window.isVisible(), qPrintable(window.StatusText() + window.CountText()), kUpdateTimeoutMs);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.StatusText(), QStringLiteral("프로그램 설치를 완료하였습니다."));
    const qint64 size = QFileInfo(archiveOnService()).size();
    // Both numbers are the archive's size when the server announced it. Without an announcement
    // the second one remains 0, even at the end.
    QCOMPARE(window.CountText(), QStringLiteral("%1 / %2").arg(size).arg(announcesLength ? size : 0));
    QCOMPARE(StartedProgram::WaitForArguments(program(QStringLiteral("LmEditor"))), QStringList {"-update"});
    QCOMPARE(recordedVersion(), QString::fromLatin1(kVersion));
    QCOMPARE(ReadFile(program(QStringLiteral("docs/new.txt"))), QByteArray("new in this version"));
    // The updater does not replace its own program while it runs. The new one waits beside it
    // under this name.
    QVERIFY(QFileInfo(program(QStringLiteral("LmUpdate_new"))).isExecutable());
    QVERIFY(!QFile::exists(program(QStringLiteral("LmEditor.ini"))));
    QVERIFY(!QFile::exists(program(kArchive)));
    QVERIFY(player.seen().isEmpty());
}

void TestUpdater::refusesBadUpdates_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    // These rows end in the install text because the version file and the archive can be had and
    // something about them is wrong. In the last four rows the fetching itself fails.
    QTest::newRow("tampered archive") << "tampered" << kInstallFailed;
    QTest::newRow("signed with another key") << "key" << kInstallFailed;
    QTest::newRow("signed for another version") << "version" << kInstallFailed;
    QTest::newRow("signed for another length") << "length" << kInstallFailed;
    QTest::newRow("longer than signed") << "longer" << kInstallFailed;
    QTest::newRow("an older version") << "older" << kInstallFailed;
    QTest::newRow("not signed") << "unsigned" << kInstallFailed;
    QTest::newRow("entries leaving the folder") << "leaving" << kInstallFailed;
    QTest::newRow("a link") << "link" << kInstallFailed;
    QTest::newRow("version file without URL") << "no URL" << kDownloadFailed;
    QTest::newRow("archive not found") << "missing" << kDownloadFailed;
    QTest::newRow("server drops mid-download") << "dropped" << kDownloadFailed;
    QTest::newRow("server stalls mid-download") << "stalled" << kDownloadFailed;
}

// Each one: the failure text, nothing installed, nothing recorded, no editor started, and the
// window stays open until closed, which asks nothing.
void TestUpdater::refusesBadUpdates()
{
    QFETCH(QString, input);
    const QString archive = archiveOnService();
    const QString url = ReleasePack::DefaultArchiveUrl(kVersion);
    // A sound release comes first. Each branch then spoils one thing, so the refusal cannot have
    // another cause.
    publish(kVersion);
    const QByteArray archiveBytes = ReadFile(archive);
    const auto signature = ReleasePack::SignArchive(archive, 1209260, UpdateFixture::TestSecretKey());
    QVERIFY(signature);
    if (input == QLatin1String("tampered")) {
        QByteArray bytes = archiveBytes;
        // Changes one bit in the middle and leaves the length as it was, so that neither the Size
        // entry nor the Content-Length gives it away.
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        QVERIFY(writeFile(archive, bytes));
    } else if (input == QLatin1String("key")) {
        publishVersionFile(
            UpdateFixture::SignedVersionFile(archive, kVersion, url, ReleasePack::GenerateKeyPair().secretKey));
    } else if (input == QLatin1String("version")) {
        // The version file says 1209261, but the signature was made for 1209260. Raising the
        // version in the text must not make an older signed release look newer.
        publishVersionFile(
            UpdateFixture::SignedVersionFile(archive, "1209261", url, UpdateFixture::TestSecretKey(), 1209260));
    } else if (input == QLatin1String("length")) {
        // The signature is the right one, and the Size entry is one byte short of the length it
        // was made for.
        publishVersionFile(ReleasePack::VersionFileText(kVersion, url, {signature->size - 1, signature->signature}));
    } else if (input == QLatin1String("longer")) {
        QVERIFY(writeFile(archive, archiveBytes + QByteArray(5000, 'x')));
    } else if (input == QLatin1String("older")) {
        // Everything about this release is in order and signed with the right key, but 1209240
        // lies below the built-in 1209250. A genuine old release must not undo a newer one.
        publish("1209240");
    } else if (input == QLatin1String("unsigned")) {
        publishVersionFile("[LmEditor]\r\nVersion=1209260\r\nURL=" + url.toUtf8() + "\r\n");
    } else if (input == QLatin1String("leaving") || input == QLatin1String("link")) {
        const RawArchive::Entry bad = input == QLatin1String("link")
            ? RawArchive::Entry {"docs/link", "/etc/passwd", RawArchive::kLink}
            : RawArchive::Entry {"docs/../../outside.txt", "outside", RawArchive::kFile};
        // The good editor entry comes first, so an install that went ahead until it met the bad
        // entry would show as a changed LmEditor.
        QVERIFY(RawArchive::Write(archive, {{"LmEditor", "new editor", RawArchive::kProgram}, bad}));
        // Signed correctly over the bad archive. The signature check therefore passes, and the
        // refusal has to come from looking at the entries.
        publishVersionFile(UpdateFixture::SignedVersionFile(archive, kVersion, url));
    } else if (input == QLatin1String("no URL")) {
        publishVersionFile("[LmEditor]\r\nVersion=1209260\r\n");
    } else if (input == QLatin1String("missing")) {
        QVERIFY(QFile::remove(archive));
    } else if (input == QLatin1String("dropped") || input == QLatin1String("stalled")) {
        // The full length is announced and half of it sent. Then the connection either closes,
        // which is the drop, or stays open without further data, which is the stall.
        m_raw.setAnswer("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(archiveBytes.size()) + "\r\n\r\n"
                + archiveBytes.left(archiveBytes.size() / 2),
            input == QLatin1String("stalled"));
        QVERIFY(m_raw.start());
        publishVersionFile(UpdateFixture::SignedVersionFile(archive, kVersion, m_raw.url(QStringLiteral("/u.zip"))));
    }
    // Taken after the release was spoiled and over the whole environment, because the entry
    // leaving the folder aims at a place outside the program folder.
    const auto before = snapshot(m_env->path(QString()));
    ModalPlayer player;
    CObUpdateApp app(setup());
    CMainDlg window(app);
    window.show();

    QFETCH(QString, text);
    QTRY_COMPARE_WITH_TIMEOUT(window.StatusText(), text, kUpdateTimeoutMs);
    QVERIFY(!window.IsDownloading());
    QCOMPARE(snapshot(m_env->path(QString())), before);
    QVERIFY(!recordedVersion());
    QVERIFY(!QFile::exists(program(QStringLiteral("LmEditor.args"))));
    QVERIFY(!QFile::exists(program(kArchive))); // a refused or partial archive is of no use
    // Lets the event loop turn once, so that a close already queued would take effect before the
    // window is looked at.
    QTest::qWait(0);
    QVERIFY(window.isVisible());

    window.close();
    QVERIFY(!window.isVisible());
    // Closing asks for confirmation while a download runs. After a failure there is nothing to
    // cancel, and an empty list shows that no question came.
    QCOMPARE(player.seen(), QStringList());
}

void TestUpdater::refusesBeforeDownloading_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("change");
    QTest::newRow("an older version") << QByteArray("1209240") << "";
    QTest::newRow("the installed version") << QByteArray("1209250") << "";
    QTest::newRow("a version beyond the compared range") << QByteArray("99999999999999999999") << "";
    QTest::newRow("no signature") << kVersion << "unsigned";
    // The signature has the usual 128 characters, but none of them is a hexadecimal digit, so it
    // must be refused for its content and not its length.
    QTest::newRow("a malformed signature") << kVersion << "malformed";
    QTest::newRow("no Size") << kVersion << "no size";
    QTest::newRow("a Size beyond the largest archive") << kVersion << "huge";
}

// What the version file alone decides is decided before a byte of the archive is asked for.
void TestUpdater::refusesBeforeDownloading()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, change);
    publish(kVersion);
    RawHttpServer archiveServer;
    // This server would deliver the real archive if asked. That it gets no request at all is
    // therefore the updater's decision and not a failed connection.
    archiveServer.setAnswer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + ReadFile(archiveOnService()));
    QVERIFY(archiveServer.start());
    const QString url = archiveServer.url(QStringLiteral("/u.zip"));
    QByteArray text = UpdateFixture::SignedVersionFile(archiveOnService(), version, url);
    const QList<QByteArray> lines = text.split('\n');
    // Counted from 0 after the section line, Version and URL, the Size and Signature lines are at
    // 3 and 4. The check below stops the test if that layout changes, because a replacement that
    // found nothing would leave a sound release.
    const QByteArray sizeLine = lines.value(3).trimmed();
    const QByteArray signatureLine = lines.value(4).trimmed();
    QVERIFY(sizeLine.startsWith("Size=") && signatureLine.startsWith("Signature="));
    if (change == QLatin1String("unsigned"))
        text.replace(signatureLine, "");
    else if (change == QLatin1String("malformed"))
        text.replace(signatureLine, "Signature=" + QByteArray(128, 'z'));
    else if (change == QLatin1String("no size"))
        text.replace(sizeLine, "");
    else if (change == QLatin1String("huge"))
        text.replace(sizeLine, "Size=1000000000000000");
    publishVersionFile(text);
    CObUpdateApp app(setup());
    CMainDlg window(app);
    window.show();

    QTRY_COMPARE(window.StatusText(), kInstallFailed);
    // The address is known, so the version file was read and understood. The refusal comes from
    // weighing what it says.
    QVERIFY(!app.DownloadUrl().isEmpty());
    QVERIFY(!window.IsDownloading());
    QVERIFY(archiveServer.requests().isEmpty());
    QVERIFY(!QFile::exists(program(kArchive)));
    QVERIFY(!recordedVersion());
}

void TestUpdater::aVersionFileTooLongIsNotRead_data()
{
    QTest::addColumn<bool>("announcesLength");
    QTest::newRow("announced") << true;
    QTest::newRow("not announced") << false;
}

// A version file is a few hundred bytes; a longer answer is refused without being read whole.
void TestUpdater::aVersionFileTooLongIsNotRead()
{
    QFETCH(bool, announcesLength);
    publish(kVersion);
    // Begins with a complete, valid version file and goes on with 64 KiB of semicolons. A reader
    // that simply stopped at its limit would find a usable release at the start and go on with it.
    const QByteArray text
        = ReadFile(m_service.dataFolder() + QStringLiteral("/version_user.ini")) + QByteArray(64 * 1024, ';') + "\r\n";
    CObUpdateApp::Setup longFile = setup();
    if (announcesLength) {
        publishVersionFile(text);
    } else {
        // With no length announced, the excess can be noticed only while the data arrives. In the
        // other case the announced length already gives it away.
        m_raw.setAnswer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + text);
        QVERIFY(m_raw.start());
        longFile.versionFileUrl = m_raw.url(QStringLiteral("/editor/version_user.ini"));
    }
    CObUpdateApp app(longFile);
    CMainDlg window(app);
    window.show();
    QTRY_COMPARE(window.StatusText(), kDownloadFailed);
    // Nothing from the beginning of the answer may be kept: neither the address nor the version
    // has been taken over.
    QVERIFY(app.DownloadUrl().isEmpty());
    QCOMPARE(app.VersionNumber(), qint64(0));
}

void TestUpdater::cancelAsksAndDeletesThePartialArchive()
{
    publish(kVersion);
    const QByteArray archiveBytes = ReadFile(archiveOnService());
    // Sends half of the archive and then holds the connection open, so the download is certain to
    // be unfinished when the test cancels it.
    m_raw.setAnswer("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(archiveBytes.size()) + "\r\n\r\n"
            + archiveBytes.left(archiveBytes.size() / 2),
        true);
    QVERIFY(m_raw.start());
    publishVersionFile(
        UpdateFixture::SignedVersionFile(archiveOnService(), kVersion, m_raw.url(QStringLiteral("/u.zip"))));
    CObUpdateApp::Setup waiting = setup();
    waiting.stallSeconds = 0; // the HTTP client's own limit: the download still runs when cancelled
    CObUpdateApp app(waiting);
    CMainDlg window(app);
    window.show();
    // Waits until some of the archive has arrived. Cancelled sooner, the test might find no
    // partial file to be deleted.
    QTRY_VERIFY_WITH_TIMEOUT(window.ProgressBar()->value() > 0, kUpdateTimeoutMs);
    QVERIFY(QFile::exists(program(kArchive)));

    // The answers are used in order: No for the Escape key, after which the download must still
    // run, and Yes for the closing of the window, which ends it.
    ModalPlayer player({ModalPlayer::Answer(QMessageBox::No), ModalPlayer::Answer(QMessageBox::Yes)});
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QVERIFY(window.IsDownloading());
    window.close();
    QTRY_VERIFY(!window.isVisible());
    // Two entries show that Escape and closing both ask, and that the first refusal does not save
    // the second question.
    QCOMPARE(player.seen(), QStringList({kCancelQuestion, kCancelQuestion}));
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(program(kArchive)));
    QVERIFY(!recordedVersion());
    QVERIFY(!QFile::exists(program(QStringLiteral("LmEditor.args"))));
}

void TestUpdater::showsEachAttemptWhileTheServiceIsSilent_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("every attempt waited out") << false;
    QTest::newRow("closed while waiting") << true;
}

// A service that takes the connection and never answers: the window is up from the start and says
// which attempt it is on, then that the update failed; closing it meanwhile asks nothing.
void TestUpdater::showsEachAttemptWhileTheServiceIsSilent()
{
    QFETCH(bool, closed);
    m_raw.setAnswer(QByteArray(), true);
    QVERIFY(m_raw.start());
    CObUpdateApp::Setup silent = setup();
    silent.versionFileUrl = m_raw.url(QStringLiteral("/editor/version_user.ini"));
    // One second for each attempt, so that all three pass in a few seconds.
    silent.versionFileStallSeconds = 1;
    ModalPlayer player;
    CObUpdateApp app(silent);
    CMainDlg window(app);
    window.show();
    // Compared without waiting: the text has to be there as soon as the window is shown, not just
    // when the service answers.
    QCOMPARE(window.StatusText(), readingVersionFile(1));
    QTRY_VERIFY(window.IsReadingVersionFile());
    if (closed) {
        // Ends the reading at once and asks nothing, as no download is under way that could be
        // lost.
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.IsReadingVersionFile());
    } else {
        // An attempt lasts about a second, long enough for the repeated comparison to see its
        // text. An attempt left out would let the wait run into its time limit.
        for (int attempt = 2; attempt <= 3; ++attempt)
            QTRY_COMPARE_WITH_TIMEOUT(window.StatusText(), readingVersionFile(attempt), kUpdateTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(window.StatusText(), kDownloadFailed, kUpdateTimeoutMs);
        QVERIFY(window.isVisible());
    }
    QCOMPARE(player.seen(), QStringList());
    QVERIFY(!QFile::exists(program(kArchive)));
}

// The updater before it was killed had placed the whole new version but not made it final: the
// next updater's start puts the old one back and clears what was left, even when it gets no
// further itself.
void TestUpdater::settlesAKilledUpdateAtItsStart()
{
    const QString folder = m_env->programFolder();
    QVERIFY(UpdateFixture::WriteOldVersion(folder, "the old editor"));
    const auto before = UpdateFixture::Snapshot(folder);
    const QString archive = m_env->path(QStringLiteral("update.zip"));
    QVERIFY(UpdateFixture::WriteUpdateArchive(archive));
    QVERIFY(UpdateFixture::KillBeforeTheNewVersionIsFinal(folder, archive, m_env->path(QStringLiteral("scratch"))));
    // Makes sure that there is something to put back: the kill came after the new editor was in
    // place.
    QCOMPARE(ReadFile(program(QStringLiteral("LmEditor"))), QByteArray("the new editor"));
    QVERIFY(QFile::copy(archive, program(kArchive))); // and a download it had begun

    CObUpdateApp::Setup unreachable = setup();
    // Nothing is expected to listen on port 1, so the connection fails and the updater never gets
    // a version file. What is tidy afterwards was settled at its start.
    unreachable.versionFileUrl = QStringLiteral("http://127.0.0.1:1/editor/version_user.ini");
    {
        // The application and the window are gone at the end of this block, so the comparison sees
        // the folder as a finished updater leaves it.
        CObUpdateApp app(unreachable);
        CMainDlg window(app);
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.StatusText(), kDownloadFailed, kUpdateTimeoutMs);
    }
    QCOMPARE(UpdateFixture::Snapshot(folder), before);
}

// Another updater holds the program folder: this one says so and touches nothing.
void TestUpdater::leavesAnotherUpdaterAtWorkAlone()
{
    publish(kVersion);
    // Held by the test itself, in the same process, until the test ends. The updater's own attempt
    // to take the lock has to fail even so.
    const CUpdateLock other(m_env->programFolder());
    QVERIFY(other.IsHeld());
    // A starting updater that holds the lock clears away a leftover archive. This one belongs to
    // an updater at work, so it must still be there, unchanged, at the end.
    m_env->writeFile(QStringLiteral("program/") + kArchive, "the other's download");
    CObUpdateApp app(setup());
    CMainDlg window(app);
    window.show();

    QTRY_COMPARE(window.StatusText(), kBusy);
    QVERIFY(!window.IsReadingVersionFile());
    QVERIFY(!window.IsDownloading());
    QCOMPARE(ReadFile(program(kArchive)), QByteArray("the other's download"));
    QVERIFY(!recordedVersion());
}

// A system-wide install: the seller may not write into the program folder, so nothing is downloaded.
void TestUpdater::aReadOnlyProgramFolderIsNotInstalledInto()
{
    publish(kVersion);
    const QString folder = m_env->programFolder();
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Runs however the test ends, also when a check fails or the test is skipped. Without the
    // write permission the environment could not delete the folder in cleanup.
    const auto restore = qScopeGuard([folder] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // For root the permissions do not count. The folder stays writable, and the update would
    // rightly go ahead.
    if (QFileInfo(folder).isWritable())
        QSKIP("this user writes into read-only folders (root)");
    CObUpdateApp app(setup());
    CMainDlg window(app);
    window.show();
    QTRY_COMPARE(window.StatusText(), kInstallFailed);
    QVERIFY(!window.IsDownloading());
    QVERIFY(!recordedVersion());
}

// The window's context menu carries the entry a system menu would.
void TestUpdater::trustsTheEditorsAuthorityOverTls_data()
{
    QTest::addColumn<bool>("authorityNamed"); // in LmEditor.ini beside the updater
    QTest::addColumn<QString>("archiveHost");
    QTest::addColumn<QString>("status");
    QTest::newRow("the authority named beside the program")
        << true << "127.0.0.1" << QStringLiteral("프로그램 설치를 완료하였습니다.");
    QTest::newRow("no authority named") << false << "127.0.0.1" << CurlEasy::IdentityFailureText();
    QTest::newRow("an archive server under another name") << true << "localhost" << CurlEasy::IdentityFailureText();
}

// A self-hosted service's certificate, issued by the authority the editor's INI file names, is
// trusted by the updater as well; a certificate that does not verify stops the update with the
// message that the service's identity could not be confirmed.
void TestUpdater::trustsTheEditorsAuthorityOverTls()
{
    QFETCH(bool, authorityNamed);
    QFETCH(QString, archiveHost);
    QFETCH(QString, status);
    // The fixture's certificate for 127.0.0.1 is its own authority.
    const QString certificate = QStringLiteral(LUMETRA_FIXTURES "/tls/cert.pem");
    // A service of its own, because the shared one is already running without TLS and the
    // certificate has to be set before the start.
    ReferenceService secure;
    secure.useCertificate(certificate, QStringLiteral(LUMETRA_FIXTURES "/tls/key.pem"));
    QVERIFY(secure.start());
    if (authorityNamed) {
        QVERIFY(QFile::copy(certificate, program(QStringLiteral("service-ca.pem"))));
        // The file is named without a folder, so it has to be looked for beside the program and
        // not in the current directory.
        QVERIFY(writeFile(program(QStringLiteral("LmEditor.ini")), "[Setup]\r\nCAFile=service-ca.pem\r\n"));
    }
    const QString origin = secure.origin().replace(QStringLiteral("127.0.0.1"), archiveHost);
    publish(kVersion, secure.dataFolder(),
        ReleasePack::DefaultArchiveUrl(kVersion).replace(QStringLiteral("http://{host}"), origin));
    ModalPlayer player;
    CObUpdateApp::Setup tlsSetup = setup();
    tlsSetup.versionFileUrl = secure.url(QStringLiteral("/editor/version_user.ini"));
    CObUpdateApp app(tlsSetup);
    CMainDlg window(app);
    window.show();

    QTRY_COMPARE_WITH_TIMEOUT(window.StatusText(), status, kUpdateTimeoutMs);
    const bool installed = status != CurlEasy::IdentityFailureText();
    // A failed update leaves the window open. A QDialog not yet closed has the result 0, which
    // equals Rejected.
    QCOMPARE(window.result(), int(installed ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(QFile::exists(program(QStringLiteral("docs/new.txt"))), installed);
    QVERIFY(!QFile::exists(program(kArchive)));
    QVERIFY(player.seen().isEmpty());
}

void TestUpdater::aboutBox()
{
    CObUpdateApp app(setup());
    CMainDlg window(app);
    window.show();
    QStringList items;
    // Set up before the menu is opened, because sending the event may not return until the menu
    // closes. The timer then fires while the menu is up, notes its entries, picks the first one
    // and closes it.
    QTimer::singleShot(0, &window, [&items] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            items << action->text();
        menu->actions().first()->trigger();
        menu->close();
    });
    QString title;
    QString text;
    // Reads the title and the labels while the dialog is still open, then accepts it. The label
    // texts are joined without a separator and compared as one string.
    ModalPlayer player({[&](QWidget *about) {
        title = about->windowTitle();
        for (const QLabel *label : about->findChildren<QLabel *>())
            text += label->text();
        ModalPlayer::Accept()(about);
    }});
    // Sent straight to the window, with the position both within it and on the screen, so the test
    // does not depend on how a platform turns a right click into a menu request.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10), window.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&window, &rightClick);
    QCOMPARE(items, QStringList {"ObUpdate 정보(&A)..."});
    // Waits, since the dialog may open and be answered only after the menu has closed.
    QTRY_COMPARE(player.seen(), QStringList {"CAboutDlg"});
    QCOMPARE(title, QStringLiteral("ObUpdate 정보"));
    QCOMPARE(text, QStringLiteral("ObUpdate, 버전 1.0"));
    window.reject();
}

// Unlike the tests without a window, these need a full QApplication for the dialogs and the menu.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"

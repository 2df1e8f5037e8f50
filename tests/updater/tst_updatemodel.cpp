/*
 * Tests the parts of the updater that need no window: reading version numbers and version files,
 * downloading up to a signed length, judging an archive, placing it over a program folder and
 * packing a release. Qt Test fills a table from each slot ending in _data and then runs the slot
 * of the same name once per row. The rows and tests share one environment folder, so a test either
 * overwrites its files there, clears its folder first or makes an environment of its own. The two
 * kill tests first count the changes of an undisturbed run, then repeat the run once for each
 * change, killed just before it, and settle the folder as the next program start would.
 */
#include "rawarchive.h"
#include "rawhttpserver.h"
#include "releasepack.h"
#include "support/updatelock.h"
#include "support/updateplacement.h"
#include "support/versions.h"
#include "testenvironment.h"
#include "updatefixture.h"
#include "updater/obhttpdnthread.h"
#include "updater/updateinstaller.h"
#include "updater/versionfile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// The release's version as the version file writes it. The tests sign the same version as the
// number 1209260 and mostly take 1209250 as installed, so the release counts as newer unless a row
// changes one of them.
const QByteArray kVersion = QByteArrayLiteral("1209260");

using UpdateFixture::ReadFile;
using UpdateFixture::Snapshot;

// The update archive in the program folder, as the updater downloads it.
const QString kArchiveName = QStringLiteral("/__Update.zip__");

// What the next start of either program does with what an update left: it takes the folder's
// lock (a killed program's went with it), puts back or clears, and deletes the archive.
bool settleAsTheNextStart(const QString &folder)
{
    // Lives until the function returns, so the lock covers both the recovery and the removal of
    // the archive. Without the lock nothing in the folder is touched and the result is false.
    const CUpdateLock lock(folder);
    if (!lock.IsHeld() || CUpdatePlacement::Recover(folder) == CUpdatePlacement::Recovery::Failed)
        return false;
    // The result of the removal is not looked at, because the archive may already be gone. What
    // counts is that no archive is there afterwards.
    QFile::remove(folder + kArchiveName);
    return !QFile::exists(folder + kArchiveName);
}

// Each header in headers must bring its own line end, because just one more is added to make the
// blank line before the body. With no headers the blank line follows Connection: close directly,
// and the end of the connection then marks the end of the body.
QByteArray answer(const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

} // namespace

// The slots run in the order of their declaration. A new test needs its slot declared here, and a
// table for it must carry the same name with _data added, or Qt Test does not find it.
class TestUpdateModel final : public QObject
{
    Q_OBJECT

private slots:
    void versionNumber_data();
    void versionNumber();
    void readsTheVersionFile();
    void downloadsUpToTheSignedLength_data();
    void downloadsUpToTheSignedLength();
    void cancelEndsAWaitForTheServer();
    void acceptsOnlyTheSignedArchive_data();
    void acceptsOnlyTheSignedArchive();
    void refusesArchivesLeavingTheFolder_data();
    void refusesArchivesLeavingTheFolder();
    void installsOverTheProgramFolder();
    void putsEverythingBackWhenAFileCannotBePlaced();
    void aKillAtAnyChangeLeavesAWholeVersion();
    void aKillWhilePuttingBackIsTakenUpAgain();
    void releaseLeavesOutTheSellersFiles_data();
    void releaseLeavesOutTheSellersFiles();
    void releaseRefusesVersionsOutOfRange_data();
    void releaseRefusesVersionsOutOfRange();
    void decidesFromTheVersionFileAlone_data();
    void decidesFromTheVersionFileAlone();

private:
    // Made once with the test object and kept through all tests and rows, so names such as tree
    // and update.zip come up again with the contents of an earlier row and have to be written anew
    // before use.
    TestEnvironment m_env;
};

void TestUpdateModel::versionNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<bool>("usable");
    QTest::newRow("digits") << QByteArray("1209260") << qint64(1209260) << true;
    QTest::newRow("letters after the number") << QByteArray("1209260b") << qint64(1209260) << true;
    QTest::newRow("blanks and a sign") << QByteArray("  +42") << qint64(42) << true;
    // The number read and its usability are separate results: -7 is read as -7 and text without
    // digits as 0, and neither may be used as a version.
    QTest::newRow("negative") << QByteArray("-7") << qint64(-7) << false;
    QTest::newRow("no digits") << QByteArray("beta") << qint64(0) << false;
    // Eighteen nines is the largest version that may be compared. One more, 1000000000000000000,
    // still fits into 64 bits and is read exactly, yet it is not usable. Twenty nines do not fit,
    // so the reading stops at the largest qint64 instead of wrapping round to a small or negative
    // number.
    QTest::newRow("the largest compared") << QByteArray("999999999999999999") << Versions::kMaxVersion << true;
    QTest::newRow("one beyond it") << QByteArray("1000000000000000000") << Versions::kMaxVersion + 1 << false;
    QTest::newRow("too long") << QByteArray("99999999999999999999") << std::numeric_limits<qint64>::max() << false;
}

void TestUpdateModel::versionNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, number);
    QFETCH(bool, usable);
    QCOMPARE(Versions::Leading(text), number);
    // For an unusable text the result must be empty. Handing out the number that was read would
    // let a caller compare it all the same.
    QCOMPARE(Versions::Usable(text), usable ? std::optional<qint64>(number) : std::nullopt);
}

void TestUpdateModel::readsTheVersionFile()
{
    // 128 hexadecimal digits, which decode to a signature of 64 bytes, each 0xaa.
    const QByteArray signature(128, 'a');
    // The section name is in small letters here and the lines end in CR LF, while the next text
    // has capitals and bare line feeds. Both must be understood.
    const auto file = VersionFile::Parse(
        "[lmeditor]\r\nVersion=1209260b\r\nURL=http://h/u.zip\r\nSize=1234\r\nSignature=" + signature + "\r\n");
    QVERIFY(file);
    QCOMPARE(file->VersionNumber(), qint64(1209260));
    QCOMPARE(file->url, QStringLiteral("http://h/u.zip"));
    QCOMPARE(file->signedSize, qint64(1234));
    QCOMPARE(file->signature, QByteArray::fromHex(signature));

    // A Size that is not wholly a number becomes -1 and a Signature that cannot be decoded becomes
    // empty, but the file itself still parses. The refusal comes later, when IsWorthDownloading
    // sees these values.
    const auto unsigned_ = VersionFile::Parse("[LmEditor]\nVersion=1\nURL=http://h/u.zip\nSize=12x\nSignature=abc\n");
    QVERIFY(unsigned_);
    QCOMPARE(unsigned_->signedSize, qint64(-1));
    QVERIFY(unsigned_->signature.isEmpty());

    // The file is in code page 949, as every INI file of the programs: a Korean folder in the address,
    // "업데이트" in that code page's bytes.
    const auto korean
        = VersionFile::Parse("[LmEditor]\nVersion=2\nURL=http://h/\xbe\xf7\xb5\xa5\xc0\xcc\xc6\xae/u.zip\n");
    QVERIFY(korean);
    QCOMPARE(korean->url, QStringLiteral("http://h/업데이트/u.zip"));

    // Version and URL are the two entries a version file cannot do without: if either is absent,
    // nothing is returned, not even the other one.
    QVERIFY(!VersionFile::Parse("[LmEditor]\nVersion=1209260\n"));
    QVERIFY(!VersionFile::Parse("[LmEditor]\nURL=http://h/u.zip\n"));
}

void TestUpdateModel::downloadsUpToTheSignedLength_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<qint64>("total");
    // 25000 bytes take two full chunks of 10240, together 20480, and a last one of 4520, so the
    // rows exercise the shortened chunk as well.
    const QByteArray body(25000, 'z');
    QTest::newRow("whole body") << answer("Content-Length: 25000\r\n", body) << qint64(25000) << true << body
                                << qint64(25000);
    // Without a Content-Length the total stays 0, which stands for unknown. The download still
    // counts as complete.
    QTest::newRow("no Content-Length") << answer("", body) << qint64(25000) << true << body << qint64(0);
    QTest::newRow("more than signed is never read")
        << answer("", body + "extra") << qint64(25000) << true << body << qint64(0);
    // The signed length is 50000 here too, so the download cannot end by reaching its limit after
    // 25000 bytes. The early end of the connection has to be noticed as a failure.
    QTest::newRow("dropped half-way") << answer("Content-Length: 50000\r\n", body) << qint64(50000) << false
                                      << QByteArray() << qint64(50000);
    QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << qint64(10)
                               << false << QByteArray() << qint64(0);
}

// The chunks are 10240 bytes; the last one is cut to the signed length.
void TestUpdateModel::downloadsUpToTheSignedLength()
{
    QFETCH(QByteArray, answer);
    QFETCH(qint64, maxBytes);
    RawHttpServer server;
    server.setAnswer(answer);
    QVERIFY(server.start());
    const QString local = m_env.path(QStringLiteral("download.zip"));
    CObHttpDnThread thread;
    // Attached before the thread starts, so that a notification sent right at the beginning is not
    // missed.
    QSignalSpy notified(&thread, &CTransferThread::Notified);
    QVERIFY(thread.Start(server.url(QStringLiteral("/u.zip")), local, maxBytes));
    // Other notifications may come before the final one, hence the look at the last entry alone.
    // Its second value tells success, 1, from failure, 0.
    QTRY_VERIFY(!notified.isEmpty()
        && notified.last().at(0).value<CTransferThread::Notify>() == CTransferThread::Notify::Finished);
    // The thread has to be at its end before its counters and the downloaded file are read.
    thread.Wait();
    QFETCH(bool, complete);
    QCOMPARE(notified.last().at(1).toLongLong(), qint64(complete ? 1 : 0));
    if (complete) { // a failed download keeps what it had, whatever that was
        QTEST(thread.GetTotal(), "total");
        QFETCH(QByteArray, written);
        QCOMPARE(ReadFile(local), written);
        QCOMPARE(thread.GetCurrent(), qint64(written.size()));
    }
    // One request in all, also in the rows that fail: the thread does not try again by itself.
    const QList<QByteArray> requests = server.requests();
    QCOMPARE(requests.size(), 1);
    QVERIFY(requests.first().startsWith("GET /u.zip HTTP/1.1\r\n"));
    QVERIFY(requests.first().contains("\r\nUser-Agent: ObInet\r\n"));
    QVERIFY(requests.first().contains("\r\nPragma: no-cache\r\n"));
}

// A server that takes the request and never answers: the cancel reaches the wait at once, where
// the HTTP client's stall limit (an hour here) would otherwise hold the window that waits for the
// download to end.
void TestUpdateModel::cancelEndsAWaitForTheServer()
{
    RawHttpServer server;
    // The second argument keeps the connection open after the answer, which is empty here, so the
    // client is left waiting.
    server.setAnswer({}, true);
    QVERIFY(server.start());
    CObHttpDnThread thread;
    QSignalSpy notified(&thread, &CTransferThread::Notified);
    QVERIFY(thread.Start(server.url(QStringLiteral("/u.zip")), m_env.path(QStringLiteral("waiting.zip")), 1000, 3600));
    // Waits until the request has arrived, so that the cancel meets the wait for the answer and
    // not the connecting before it.
    QTRY_COMPARE(server.requests().size(), 1);
    thread.Cancel();
    thread.Wait();
    QVERIFY(thread.IsCancelled());
    // Delivers notifications that may still be queued from the worker thread. Otherwise the empty
    // list below could merely mean that they had not arrived yet.
    QCoreApplication::processEvents();
    QVERIFY(notified.isEmpty()); // neither connected nor finished: cancelled
}

void TestUpdateModel::acceptsOnlyTheSignedArchive_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("accepted");
    // An empty change matches no branch of the test, so the archive, the release and the check
    // stay as they were made.
    QTest::newRow("as signed") << "" << true;
    QTest::newRow("announced as signed") << "announced" << true;
    QTest::newRow("tampered") << "tamper" << false;
    QTest::newRow("another key") << "key" << false;
    QTest::newRow("signed for another version") << "version" << false;
    QTest::newRow("signed for another length") << "length" << false;
    QTest::newRow("announced longer than signed") << "longer" << false;
    QTest::newRow("older than installed") << "older" << false;
    QTest::newRow("the same as installed") << "same" << false;
    QTest::newRow("not signed") << "unsigned" << false;
}

void TestUpdateModel::acceptsOnlyTheSignedArchive()
{
    QFETCH(QString, change);
    const QString tree = m_env.path(QStringLiteral("tree"));
    const QString archive = m_env.path(QStringLiteral("update.zip"));
    QString error;
    QVERIFY(UpdateFixture::WriteInstallTree(tree));
    QVERIFY2(ReleasePack::WriteArchive(tree, archive, error), qPrintable(error));
    // Two of the changes act at the signing, with a new key or another version number. The others
    // leave a good signature and spoil the archive, the release or the check afterwards, so that
    // one thing alone is wrong in each row.
    const QByteArray secretKey
        = change == QLatin1String("key") ? ReleasePack::GenerateKeyPair().secretKey : UpdateFixture::TestSecretKey();
    // The version is part of what is signed: a signature made for 1209261 must not pass for a
    // release that calls itself 1209260, although the archive is the same.
    auto signature
        = ReleasePack::SignArchive(archive, change == QLatin1String("version") ? 1209261 : 1209260, secretKey);
    QVERIFY(signature);
    VersionFile release {kVersion, QStringLiteral("http://h/u.zip"), signature->size, signature->signature};
    // The 0 means that the server announced no length. Then there is nothing to compare with the
    // signed one, as after a download without Content-Length.
    CUpdateInstaller::Check check {0, 1209250, UpdateFixture::TestPublicKey()};
    if (change == QLatin1String("tamper")) {
        QByteArray bytes = ReadFile(archive);
        // Flips the lowest bit of the middle byte. The length stays right, so the change can be
        // found from the content alone.
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    } else if (change == QLatin1String("length")) {
        release.signedSize -= 1;
    } else if (change == QLatin1String("announced")) {
        check.announcedSize = signature->size;
    } else if (change == QLatin1String("longer")) {
        // The archive on disk still has its signed length. One byte more in the announcement is
        // enough for a refusal, whereas the announcement of the exact length above is accepted.
        check.announcedSize = signature->size + 1;
    } else if (change == QLatin1String("older")) {
        check.installedVersion = 1209261;
    } else if (change == QLatin1String("same")) {
        // An equal version is refused like an older one: the release must be strictly newer than
        // what is installed.
        check.installedVersion = 1209260;
    } else if (change == QLatin1String("unsigned")) {
        release.signature.clear();
    }
    QTEST(CUpdateInstaller::IsAcceptable(archive, release, check), "accepted");
}

void TestUpdateModel::refusesArchivesLeavingTheFolder_data()
{
    QTest::addColumn<QList<RawArchive::Entry>>("entries");
    QTest::addColumn<bool>("installed");
    // Stands before the bad entry in the rows to be refused. An installer that placed files as it
    // met them would leave docs/new.txt behind, and the comparison of the folders would show it.
    const RawArchive::Entry good {"docs/new.txt", "new", RawArchive::kFile};
    QTest::newRow("plain files and folders")
        << QList<RawArchive::Entry> {{"docs/", {}, RawArchive::kFolder}, good} << true;
    QTest::newRow("up and out") << QList<RawArchive::Entry> {good, {"../outside.txt", "x", RawArchive::kFile}} << false;
    QTest::newRow("up and out, deeper") << QList<RawArchive::Entry> {good,
        {"docs/../../outside.txt", "x", RawArchive::kFile}}
                                        << false;
    QTest::newRow("absolute") << QList<RawArchive::Entry> {good, {"/tmp/outside.txt", "x", RawArchive::kFile}} << false;
    QTest::newRow("drive") << QList<RawArchive::Entry> {good, {"C:/outside.txt", "x", RawArchive::kFile}} << false;
    QTest::newRow("backslashes") << QList<RawArchive::Entry> {good,
        {"docs\\..\\..\\outside.txt", "x", RawArchive::kFile}}
                                 << false;
    QTest::newRow("a link") << QList<RawArchive::Entry> {good, {"docs/link", "/etc/passwd", RawArchive::kLink}}
                            << false;
    // In this octal mode 0010000 is the POSIX type of a FIFO and 0644 its permissions: neither a
    // file, a folder nor a link, so it is refused like the link above.
    QTest::newRow("a device") << QList<RawArchive::Entry> {good, {"docs/fifo", {}, 0010644}} << false;
}

void TestUpdateModel::refusesArchivesLeavingTheFolder()
{
    QFETCH(QList<RawArchive::Entry>, entries);
    QFETCH(bool, installed);
    TestEnvironment env;
    const QString folder = env.programFolder();
    env.writeFile(QStringLiteral("program/LmEditor"), "the old editor");
    const QString archive = env.path(QStringLiteral("update.zip"));
    QVERIFY(RawArchive::Write(archive, entries));
    // Taken of the whole environment and not just the program folder, because the entries with ..
    // aim at the folder above it. The archive is already written and so appears on both sides of
    // the comparison.
    const auto before = Snapshot(env.path(QString()));

    QCOMPARE(CUpdateInstaller(folder).Install(archive), installed);
    if (installed) {
        QCOMPARE(ReadFile(folder + QStringLiteral("/docs/new.txt")), QByteArray("new"));
    } else {
        QCOMPARE(Snapshot(env.path(QString())), before);
    }
    // The staging folder has to go in both cases, after an install as well as after a refusal.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/__update__")));
}

void TestUpdateModel::installsOverTheProgramFolder()
{
    TestEnvironment env;
    const QString folder = env.programFolder();
    env.writeFile(QStringLiteral("program/LmEditor"), "the old editor");
    env.writeFile(QStringLiteral("program/kept.txt"), "the seller's");
    const QString archive = env.path(QStringLiteral("update.zip"));
    QVERIFY(RawArchive::Write(archive,
        {{"LmEditor", "the new editor", RawArchive::kProgram},
            {"LmUpdate_new", "the new updater", RawArchive::kProgram}, {"docs/new.txt", "new", RawArchive::kFile}}));

    QVERIFY(CUpdateInstaller(folder).Install(archive));
    QCOMPARE(ReadFile(folder + QStringLiteral("/LmEditor")), QByteArray("the new editor"));
    QCOMPARE(ReadFile(folder + QStringLiteral("/kept.txt")), QByteArray("the seller's"));
    // Contents alone would not do: the programs must be startable after the update. The permission
    // follows the entry's mode, so the two programs get it and the text file does not.
    QVERIFY(QFileInfo(folder + QStringLiteral("/LmEditor")).isExecutable());
    QVERIFY(QFileInfo(folder + QStringLiteral("/LmUpdate_new")).isExecutable());
    QVERIFY(!QFileInfo(folder + QStringLiteral("/docs/new.txt")).isExecutable());
    QVERIFY(!QFile::exists(folder + QStringLiteral("/__update__")));
}

// A folder stands where the archive has a file: the files placed before it go back to what they were.
void TestUpdateModel::putsEverythingBackWhenAFileCannotBePlaced()
{
    TestEnvironment env;
    const QString folder = env.programFolder();
    env.writeFile(QStringLiteral("program/LmEditor"), "the old editor");
    // The blocked name is last in the archive and last by name too. LmEditor has thus been
    // replaced and anew/file.txt added by the time the failure comes, and both have to be undone.
    env.writeFile(QStringLiteral("program/zblocked/inside.txt"), "a folder of the seller's");
    const QString archive = env.path(QStringLiteral("update.zip"));
    QVERIFY(RawArchive::Write(archive,
        {{"LmEditor", "the new editor", RawArchive::kProgram}, {"anew/file.txt", "new", RawArchive::kFile},
            {"zblocked", "a file where a folder is", RawArchive::kFile}}));
    const auto before = Snapshot(folder);

    QVERIFY(!CUpdateInstaller(folder).Install(archive));
    QCOMPARE(Snapshot(folder), before);
}

// The updater killed before each change its install makes on disk, then the next start settles
// the folder: a whole version, old or new, and nothing of the update left.
void TestUpdateModel::aKillAtAnyChangeLeavesAWholeVersion()
{
    // Gives back an empty string on failure, because QVERIFY cannot be used in a function that
    // returns a value; the callers check for it. Removing a folder that does not exist counts as
    // success, which the first call relies on.
    const auto freshFolder = [this](const QString &name) {
        const QString folder = m_env.path(name);
        const bool written = QDir(folder).removeRecursively()
            && UpdateFixture::WriteOldVersion(folder, "the old editor")
            && UpdateFixture::WriteUpdateArchive(folder + kArchiveName);
        return written ? folder : QString();
    };
    const QString reference = freshFolder(QStringLiteral("reference"));
    QVERIFY(!reference.isEmpty());
    // The archive is left aside, its name given without the leading slash, because settling the
    // folder deletes it. Otherwise no settled folder could equal the old version.
    const auto oldVersion = Snapshot(reference, kArchiveName.mid(1));
    // With 0 the run is never killed. It yields the number of changes, which bounds the loop
    // below, and the folder from which the new version is recorded.
    const UpdateFixture::InterruptedRun whole = UpdateFixture::InstallKilledAt(reference, reference + kArchiveName, 0);
    QVERIFY(whole.succeeded);
    QVERIFY(settleAsTheNextStart(reference));
    const auto newVersion = Snapshot(reference);
    QCOMPARE(newVersion.value(QStringLiteral("LmEditor")), QByteArray("the new editor"));
    QCOMPARE(newVersion.value(QStringLiteral("docs/kept.txt")), QByteArray("not in the update"));
    // Making the staging folder, unpacking block by block, the journal, three folders added, two
    // files set aside, six placed, the journal gone, the staging folder gone.
    QVERIFY2(whole.changes > 15, qPrintable(QString::number(whole.changes)));

    int old = 0;
    int installed = 0;
    // A kill before change k leaves the first k - 1 changes on disk. Each round starts from a
    // fresh folder and must really end in a kill, which also shows that the repeated runs make as
    // many changes as the counted one.
    for (int killAt = 1; killAt <= whole.changes; ++killAt) {
        const QString folder = freshFolder(QStringLiteral("killed"));
        QVERIFY(!folder.isEmpty());
        QVERIFY2(UpdateFixture::InstallKilledAt(folder, folder + kArchiveName, killAt).killed,
            qPrintable(QStringLiteral("change %1").arg(killAt)));
        QVERIFY(settleAsTheNextStart(folder));
        const auto after = Snapshot(folder);
        QVERIFY2(after == oldVersion || after == newVersion,
            qPrintable(
                QStringLiteral("killed before change %1: %2").arg(killAt).arg(QStringList(after.keys()).join(u' '))));
        // The snapshots compare contents only, so a program that came back without its permission
        // to run would go unnoticed there.
        QVERIFY(QFileInfo(folder + QStringLiteral("/LmEditor")).isExecutable());
        (after == oldVersion ? old : installed) += 1;
    }
    // Up to the journal's removal the old version comes back; after it the new one stays.
    QCOMPARE(installed, 1);
    // The last two changes remove the journal and then the staging folder. Were there 20, a kill
    // before the 19th would still find the journal and lead back to the old version, and one
    // before the 20th would keep the new: 19 old and 1 new.
    QCOMPARE(old, whole.changes - 1);
}

// A start killed while it puts back what a killed updater had placed: the next start takes it up
// where it stopped and the old version is whole again.
void TestUpdateModel::aKillWhilePuttingBackIsTakenUpAgain()
{
    const QString archive = m_env.path(QStringLiteral("update.zip"));
    QVERIFY(UpdateFixture::WriteUpdateArchive(archive));
    // Brings the folder to the state from which a recovery has the most to undo: the new version
    // is placed, but the journal is still there. The rounds below each need a new one, since a
    // recovery uses it up.
    const auto cutShort = [&] {
        const QString folder = m_env.path(QStringLiteral("cut short"));
        const bool cut = QDir(folder).removeRecursively() && UpdateFixture::WriteOldVersion(folder, "the old editor")
            && UpdateFixture::KillBeforeTheNewVersionIsFinal(folder, archive, m_env.path(QStringLiteral("scratch")));
        return cut ? folder : QString();
    };
    const QString reference = m_env.path(QStringLiteral("old"));
    QVERIFY(UpdateFixture::WriteOldVersion(reference, "the old editor"));
    const auto oldVersion = Snapshot(reference);
    const QString whole = cutShort();
    QVERIFY(!whole.isEmpty());
    // An undisturbed recovery, for the count of its changes and as proof that it restores the old
    // version at all before it is interrupted.
    const UpdateFixture::InterruptedRun putBack = UpdateFixture::RecoverKilledAt(whole, 0);
    QVERIFY(putBack.succeeded);
    QCOMPARE(Snapshot(whole), oldVersion);
    // Six files taken back out, two returned, three folders removed, the journal, the staging folder.
    QVERIFY2(putBack.changes > 10, qPrintable(QString::number(putBack.changes)));

    for (int killAt = 1; killAt <= putBack.changes; ++killAt) {
        const QString folder = cutShort();
        QVERIFY(!folder.isEmpty());
        QVERIFY2(
            UpdateFixture::RecoverKilledAt(folder, killAt).killed, qPrintable(QStringLiteral("change %1").arg(killAt)));
        QVERIFY(settleAsTheNextStart(folder));
        // Here the old version alone will do, unlike after a killed install, because the new one
        // had never become final.
        QVERIFY2(Snapshot(folder) == oldVersion, qPrintable(QStringLiteral("killed before change %1").arg(killAt)));
    }
}

void TestUpdateModel::releaseLeavesOutTheSellersFiles_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("entry");
    QTest::newRow("editor") << "LmEditor"
                            << "LmEditor";
    // The updater is packed under another name, so that installing the release puts it beside the
    // updater at work instead of over it.
    QTest::newRow("updater waits") << "LmUpdate"
                                   << "LmUpdate_new";
    QTest::newRow("data") << "docs/new.txt"
                          << "docs/new.txt";
    QTest::newRow("the seller's INI file") << "LmEditor.ini"
                                           << "";
    QTest::newRow("work folder") << "__temp__/__down__/a.zip"
                                 << "";
    // Were this file packed too, it would claim the entry name that LmUpdate is already given.
    QTest::newRow("a waiting updater") << "LmUpdate_new"
                                       << "";
    QTest::newRow("a downloaded archive") << "__Update.zip__"
                                          << "";
    QTest::newRow("an update's staging folder") << "__update__/old/LmEditor"
                                                << "";
    QTest::newRow("a running updater's lock") << "__update__.lock"
                                              << "";
}

void TestUpdateModel::releaseLeavesOutTheSellersFiles()
{
    QFETCH(QString, installed);
    // A file left out of the release has no entry name, which the table writes as an empty string.
    QTEST(ReleasePack::EntryName(installed).value_or(QString()), "entry");
}

void TestUpdateModel::releaseRefusesVersionsOutOfRange_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999");
    QTest::newRow("one beyond the largest compared") << QByteArray("1000000000000000000");
    QTest::newRow("zero") << QByteArray("0");
    // Such a text is usable when it is read from a version file, as the number before the letter.
    // Publishing is stricter and takes digits alone.
    QTest::newRow("letters") << QByteArray("1209260b");
}

// Refused before anything is written: such a version, once installed and recorded, would refuse
// every later update.
void TestUpdateModel::releaseRefusesVersionsOutOfRange()
{
    QFETCH(QByteArray, version);
    const QString tree = m_env.path(QStringLiteral("tree"));
    const QString data = m_env.path(QStringLiteral("service-data"));
    QVERIFY(UpdateFixture::WriteInstallTree(tree));
    QString error;
    QVERIFY(!ReleasePack::Publish(
        tree, version, UpdateFixture::TestSecretKey(), data, ReleasePack::DefaultArchiveUrl(version), error));
    QCOMPARE(error, QStringLiteral("the version must be a decimal number from 1 to 999999999999999999"));
    // The folder has not been made by any other test of this class, so its absence shows that the
    // refusal came before the first write.
    QVERIFY(!QFile::exists(data));
}

void TestUpdateModel::decidesFromTheVersionFileAlone_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<qint64>("signedSize");
    QTest::addColumn<bool>("signature");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<bool>("worth");
    // 2 to the power of 40 bytes, or 1 TiB: enough that free space is not what decides the rows
    // that use it.
    constexpr qint64 kRoomy = qint64(1) << 40;
    constexpr qint64 kCap = CUpdateInstaller::kMaxArchiveBytes;
    QTest::newRow("a later signed release") << kVersion << qint64(20000) << true << kRoomy << true;
    QTest::newRow("the largest archive") << kVersion << kCap << true << kRoomy << true;
    // An archive may take up exactly what is free: 20000 of 20000 bytes pass, and 20001 in the
    // next row do not.
    QTest::newRow("just fits the free space") << kVersion << qint64(20000) << true << qint64(20000) << true;
    QTest::newRow("larger than the free space") << kVersion << qint64(20001) << true << qint64(20000) << false;
    QTest::newRow("beyond the largest archive") << kVersion << kCap + 1 << true << kRoomy << false;
    QTest::newRow("no size") << kVersion << qint64(-1) << true << kRoomy << false;
    QTest::newRow("empty") << kVersion << qint64(0) << true << kRoomy << false;
    QTest::newRow("no signature") << kVersion << qint64(20000) << false << kRoomy << false;
    QTest::newRow("the installed version") << QByteArray("1209250") << qint64(20000) << true << kRoomy << false;
    QTest::newRow("an older version") << QByteArray("1209249") << qint64(20000) << true << kRoomy << false;
    QTest::newRow("beyond the compared range")
        << QByteArray("99999999999999999999") << qint64(20000) << true << kRoomy << false;
}

void TestUpdateModel::decidesFromTheVersionFileAlone()
{
    QFETCH(QByteArray, version);
    QFETCH(qint64, signedSize);
    QFETCH(bool, signature);
    VersionFile release;
    release.version = version;
    release.url = QStringLiteral("http://h/u.zip");
    release.signedSize = signedSize;
    // These 64 bytes are no real signature, and yet the release counts as worth downloading. At
    // this point it matters just that a signature is there; it can be verified only with the
    // archive at hand, which IsAcceptable does.
    release.signature = signature ? QByteArray(64, 's') : QByteArray();
    QFETCH(qint64, freeBytes);
    QTEST(CUpdateInstaller::IsWorthDownloading(release, 1209250, freeBytes), "worth");
}

// Runs without a display, but still with an application object, whose event loop the notifications
// and the waiting checks need.
QTEST_GUILESS_MAIN(TestUpdateModel)
#include "tst_updatemodel.moc"

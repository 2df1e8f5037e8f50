// Every editor works in a session folder of its own: made fresh at its start, never touched by
// another editor, removed at its end. A dead editor's folder goes at the next start unless it
// holds edits that were never saved.
#include "photos.h"
#include "product/openproduct.h"
#include "product/workfolder.h"
#include "support/editorsession.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

constexpr int kStartTimeoutMs = 30000;

// Starts another editor's session in a process of its own; the session's folder once it is held.
QString startOtherEditor(QProcess &process, const QString &sessionsFolder, bool withJournal)
{
    QStringList arguments {sessionsFolder};
    if (withJournal)
        arguments << QStringLiteral("journal");
    process.start(QStringLiteral(LUMETRA_SESSION_HOLDER), arguments);
    if (!process.waitForReadyRead(kStartTimeoutMs))
        return QString();
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// As a crash or a power cut would: the session's lock stays behind with nobody holding it.
void killEditor(QProcess &process)
{
    process.kill();
    process.waitForFinished(kStartTimeoutMs);
}

QString inFolder(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

QSize sizeOf(const QString &picture)
{
    return QImageReader(picture).size();
}

} // namespace

class TestEditorSession final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsInAFreshFolderOfItsOwn();
    void startLeavesOtherSessions_data();
    void startLeavesOtherSessions();
    void endRemovesOnlyItsOwnFolder();
    void twoEditorsKeepTheirOwnPhotographs();
    void closedSessionsWaitForTheNextStart();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestEditorSession::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestEditorSession::cleanup()
{
    m_env.reset();
}

// The session lies in the seller's data folder with an empty work folder and download folder.
void TestEditorSession::startsInAFreshFolderOfItsOwn()
{
    CEditorSession session;
    QVERIFY(session.Start());

    QCOMPARE(session.SessionsFolder(), m_env->dataFolder() + QStringLiteral("/lumetra/sessions"));
    QCOMPARE(QFileInfo(session.Folder()).path(), session.SessionsFolder());
    QCOMPARE(session.WorkFolder(), inFolder(session.Folder(), "__temp__"));
    QCOMPARE(session.DownloadFolder(), inFolder(session.WorkFolder(), "__down__"));
    QCOMPARE(QDir(session.WorkFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("__down__")});
    QVERIFY(QDir(session.DownloadFolder()).isEmpty());
}

void TestEditorSession::startLeavesOtherSessions_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<bool>("kept");
    QTest::newRow("live session") << true << false << true;
    QTest::newRow("live session with unsaved edits") << true << true << true;
    QTest::newRow("dead session") << false << false << false;
    QTest::newRow("dead session with unsaved edits") << false << true << true;
}

// A starting editor removes a dead editor's folder with nothing unsaved in it and nothing else,
// at its own start and at every later one.
void TestEditorSession::startLeavesOtherSessions()
{
    QFETCH(bool, running);
    QFETCH(bool, journal);
    QFETCH(bool, kept);
    QProcess other;
    const QString otherFolder = startOtherEditor(other, CEditorSession::UserSessionsFolder(), journal);
    QVERIFY2(!otherFolder.isEmpty(), "the other editor did not start its session");
    const QString workingCopy = inFolder(inFolder(otherFolder, "__temp__"), "photo.jpg");
    QVERIFY(WritePhoto(workingCopy, 64, 48));
    if (!running)
        killEditor(other);

    for (int start = 0; start < 2; ++start) {
        CEditorSession mine;
        QVERIFY(mine.Start());
        QVERIFY(mine.Folder() != otherFolder);
        QCOMPARE(QFileInfo::exists(workingCopy), kept);
        QCOMPARE(QFileInfo::exists(otherFolder), kept);
    }
    killEditor(other);
}

// What the editor worked on goes with it; another editor's session stays as it was.
void TestEditorSession::endRemovesOnlyItsOwnFolder()
{
    CEditorSession other;
    QVERIFY(other.Start());
    const QString othersCopy = inFolder(other.WorkFolder(), "photo.jpg");
    QVERIFY(WritePhoto(othersCopy, 64, 48));

    auto session = std::make_unique<CEditorSession>();
    QVERIFY(session->Start());
    const QString folderName = QFileInfo(session->Folder()).fileName();
    QVERIFY(WritePhoto(inFolder(session->WorkFolder(), "photo.jpg"), 64, 48));
    QVERIFY(WritePhoto(inFolder(session->DownloadFolder(), "item/photo.jpg"), 64, 48));
    session.reset();

    const QStringList left = QDir(other.SessionsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(left.filter(folderName), QStringList());
    QVERIFY(QFile::exists(othersCopy));
}

// An editor closed with work unsaved leaves its session whole and unlocked, and the next start offers
// it as one closed; a journal of a crash is not taken for one.
void TestEditorSession::closedSessionsWaitForTheNextStart()
{
    auto closed = std::make_unique<CEditorSession>();
    QVERIFY(closed->Start());
    const QString folder = closed->Folder();
    const QString workingCopy = inFolder(closed->WorkFolder(), "photo.jpg");
    QVERIFY(WritePhoto(workingCopy, 64, 48));
    QVERIFY(WritePhoto(inFolder(folder, CEditorSession::kJournal), 1, 1)); // any journal
    closed->KeepAsClosed();
    closed.reset();
    QVERIFY(QFile::exists(workingCopy));

    CEditorSession next;
    QVERIFY(next.Start());
    std::vector<CEditorSession::Unsaved> unsaved = next.TakeUnsaved();
    QCOMPARE(unsaved.size(), size_t(1));
    QCOMPARE(unsaved.front().Folder(), folder);
    QVERIFY(unsaved.front().WasClosed());
    QVERIFY(QFile::remove(inFolder(folder, CEditorSession::kClosedMark)));
    QVERIFY(!unsaved.front().WasClosed());
}

// Two editors on one program folder, each adding photographs of the same names: one starting a
// new product (which empties its work folder) and then ending takes nothing from the other.
void TestEditorSession::twoEditorsKeepTheirOwnPhotographs()
{
    const QStringList names {QStringLiteral("front.jpg"), QStringLiteral("back.jpg")};
    const QSize firstSize(160, 120);
    const QSize secondSize(96, 128);
    for (const QString &name : names) {
        QVERIFY(WritePhoto(m_env->path(QStringLiteral("first seller/") + name), firstSize.width(), firstSize.height()));
        QVERIFY(
            WritePhoto(m_env->path(QStringLiteral("second seller/") + name), secondSize.width(), secondSize.height()));
    }
    auto firstSession = std::make_unique<CEditorSession>();
    QVERIFY(firstSession->Start());
    auto firstProduct = std::make_unique<COpenProduct>(firstSession->WorkFolder());
    CEditorSession secondSession;
    QVERIFY(secondSession.Start());
    COpenProduct secondProduct(secondSession.WorkFolder());
    for (const QString &name : names) {
        QVERIFY(firstProduct->AddImageFile(m_env->path(QStringLiteral("first seller/") + name)));
        QVERIFY(secondProduct.AddImageFile(m_env->path(QStringLiteral("second seller/") + name)));
    }

    firstProduct->ClearProduct();
    WorkFolder::Empty(firstSession->WorkFolder(), firstSession->DownloadFolder());
    CEditorSession third;
    QVERIFY(third.Start());
    firstProduct.reset();
    firstSession.reset();

    QCOMPARE(secondProduct.Images().GetCount(), int(names.size()));
    for (int i = 0; i < secondProduct.Images().GetCount(); ++i) {
        const QString workingCopy = secondProduct.Images().GetAt(i).workingPath;
        QCOMPARE(QFileInfo(workingCopy).path(), secondSession.WorkFolder());
        QCOMPARE(sizeOf(workingCopy), secondSize);
    }
}

QTEST_MAIN(TestEditorSession)
#include "tst_editorsession.moc"

// An editor killed in the middle of a seller's work loses at most its last moments: started again,
// it offers the product as it stood, and saving that gives the package an editor that was never
// killed saves. The killed editors are real processes playing the session through the window.
#include "app/recoveryoffer.h"
#include "editingscript.h"
#include "editor/maindlg.h"
#include "mainwindowfixture.h"
#include "modalplayer.h"
#include "package/packagewriter.h"
#include "product/edithistory.h"
#include "setupcheck.h"
#include "support/editorsession.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <map>
#include <memory>

namespace {

constexpr int kSessionTimeoutMs = 60000;

// Presses the message box's button that bears text.
ModalPlayer::Step press(const QString &text)
{
    return [text](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        QVERIFY2(box, "a message box was expected");
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
    };
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRecovery final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void killedEditorRecoversWhatItHeld_data();
    void killedEditorRecoversWhatItHeld();
    void twoKilledEditorsSideBySideKeepTheirEdits();
    void laterKeepsTheSessionDiscardRemovesIt();
    void closedUnsavedIsKeptAndOffered();
    void aDamagedJournalIsSaidAndItsFolderKept();

private:
    QString sessions() const { return m_env->path(QStringLiteral("sessions")); }
    bool startSession(QProcess &editor, const QStringList &arguments);
    bool crashAt(QProcess &editor, const QString &point);
    QString referencePackage(const QString &point);
    bool recoverAndSave(const QString &into, ModalPlayer::Step answer = ModalPlayer::Answer());
    void comparePackages(const QString &recovered, const QString &reference);

    QTemporaryDir m_photos;
    std::map<QString, QString> m_references; // by point, made once for the whole run
    QTemporaryDir m_referenceRoot;
    std::unique_ptr<TestEnvironment> m_env;
};

void TestRecovery::initTestCase()
{
    QVERIFY(EditingScript::WritePhotos(m_photos.path()));
}

void TestRecovery::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestRecovery::cleanup()
{
    m_env.reset();
}

bool TestRecovery::startSession(QProcess &editor, const QStringList &arguments)
{
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(LUMETRA_EDITING_SESSION), QStringList {sessions(), m_photos.path()} + arguments);
    return editor.waitForStarted(kSessionTimeoutMs);
}

// Plays the session to point and kills it there, as a crash or a power cut would.
bool TestRecovery::crashAt(QProcess &editor, const QString &point)
{
    SETUP_VERIFY(startSession(editor, {QStringLiteral("crash"), point}));
    SETUP_VERIFY(editor.waitForReadyRead(kSessionTimeoutMs));
    SETUP_COMPARE(QString::fromLocal8Bit(editor.readLine()).trimmed(), point);
    editor.kill(); // SIGKILL: nothing of the editor runs after it
    SETUP_VERIFY(editor.waitForFinished(kSessionTimeoutMs));
    return true;
}

// The package files an editor that was never killed saves at point.
QString TestRecovery::referencePackage(const QString &point)
{
    if (const auto found = m_references.find(point); found != m_references.end())
        return found->second;
    const QString folder = QDir(m_referenceRoot.path()).filePath(point);
    QProcess editor;
    if (!startSession(editor, {QStringLiteral("save"), point, folder}) || !editor.waitForFinished(kSessionTimeoutMs)
        || editor.exitCode() != 0)
        return QString();
    m_references[point] = folder;
    return folder;
}

// Starts as the editor does, answers the offer, and saves what came back into folder.
bool TestRecovery::recoverAndSave(const QString &into, ModalPlayer::Step answer)
{
    CEditorSession session(sessions());
    SETUP_VERIFY(session.Start());
    MainWindowFixture window(session.WorkFolder());
    SETUP_VERIFY(window.Show());
    ModalPlayer player({std::move(answer)});
    SETUP_VERIFY(RecoveryOffer::Offer(session.TakeUnsaved(), window.Product(), window.Main()));
    SETUP_VERIFY(player.finished());
    COpenProduct &product = window.Product();
    // Recovered as it stood, to be saved; what was done before is not to be taken back.
    SETUP_VERIFY(product.IsModified());
    SETUP_COMPARE(product.CurrentImage(), 0);
    SETUP_COMPARE(product.Images().GetAt(0).History().Stack().count(), 0);
    SETUP_COMPARE(product.Header(), EditingScript::Details());
    SETUP_VERIFY(window.Main().StoreCanvas());
    SETUP_VERIFY(ProductPackage::WritePackageFiles(product, EditingScript::kSaveScale));
    SETUP_VERIFY(EditingScript::CopyPackageFiles(product, into));
    return true;
}

// Byte for byte: the pictures are encoded from the same pixels, the XML written from the same values.
void TestRecovery::comparePackages(const QString &recovered, const QString &reference)
{
    const QStringList names = QDir(reference).entryList(QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    QCOMPARE(QDir(recovered).entryList(QDir::Files, QDir::Name), names);
    for (const QString &name : names) {
        const QByteArray expected = contents(QDir(reference).filePath(name));
        const QByteArray actual = contents(QDir(recovered).filePath(name));
        if (name.endsWith(QLatin1String(".xml")))
            QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(expected));
        QVERIFY2(actual == expected, qPrintable(name));
    }
}

void TestRecovery::killedEditorRecoversWhatItHeld_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("kept"); // what the recovered product holds
    QTest::newRow("right after adding photographs") << u"added"_qs << u"added"_qs;
    QTest::newRow("after a crop") << u"cropped"_qs << u"cropped"_qs;
    QTest::newRow("during a brightness drag") << u"dragging"_qs << u"cropped"_qs;
    QTest::newRow("half-way through a save") << u"saving"_qs << u"toned"_qs;
}

void TestRecovery::killedEditorRecoversWhatItHeld()
{
    QFETCH(QString, point);
    QFETCH(QString, kept);
    const QString reference = referencePackage(kept);
    QVERIFY(!reference.isEmpty());
    QProcess editor;
    QVERIFY(crashAt(editor, point));
    const QString recovered = m_env->path(QStringLiteral("recovered"));
    QVERIFY(recoverAndSave(recovered));
    comparePackages(recovered, reference);
    // Recovered once: the next start has nothing to offer, and the dead session is gone.
    CEditorSession next(sessions());
    QVERIFY(next.Start());
    QVERIFY(next.TakeUnsaved().empty());
}

void TestRecovery::twoKilledEditorsSideBySideKeepTheirEdits()
{
    const QString reference = referencePackage(u"cropped"_qs);
    QVERIFY(!reference.isEmpty());
    QProcess first;
    QProcess second;
    QVERIFY(startSession(first, {u"crash"_qs, u"cropped"_qs}));
    QVERIFY(startSession(second, {u"crash"_qs, u"cropped"_qs}));
    for (QProcess *editor : {&first, &second}) {
        QVERIFY(editor->waitForReadyRead(kSessionTimeoutMs));
        editor->kill();
        QVERIFY(editor->waitForFinished(kSessionTimeoutMs));
    }
    // One product opens at a time: each start recovers one, and the other waits for the next.
    for (const QString &name : {u"one"_qs, u"other"_qs}) {
        const QString recovered = m_env->path(name);
        QVERIFY(recoverAndSave(recovered));
        comparePackages(recovered, reference);
    }
}

void TestRecovery::laterKeepsTheSessionDiscardRemovesIt()
{
    QProcess editor;
    QVERIFY(crashAt(editor, u"added"_qs));
    CEditorSession session(sessions());
    QVERIFY(session.Start());
    MainWindowFixture window(session.WorkFolder());
    {
        // Escape decides later: the session stays, untouched.
        ModalPlayer player({[](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); }});
        QVERIFY(!RecoveryOffer::Offer(session.TakeUnsaved(), window.Product(), window.Main()));
        QVERIFY(player.finished());
        QCOMPARE(window.Product().Images().GetCount(), 0);
    }
    QCOMPARE(session.TakeUnsaved().size(), size_t(1));
    {
        // Discarding asks once more; "아니요" keeps it.
        ModalPlayer player({press(RecoveryOffer::kDiscard), ModalPlayer::Answer(QMessageBox::No)});
        QVERIFY(!RecoveryOffer::Offer(session.TakeUnsaved(), window.Product(), window.Main()));
        QVERIFY(player.finished());
    }
    std::vector<CEditorSession::Unsaved> left = session.TakeUnsaved();
    QCOMPARE(left.size(), size_t(1));
    const QString folder = left.front().Folder();
    left.clear();
    {
        ModalPlayer player({press(RecoveryOffer::kDiscard), ModalPlayer::Answer(QMessageBox::Yes)});
        QVERIFY(!RecoveryOffer::Offer(session.TakeUnsaved(), window.Product(), window.Main()));
        QVERIFY(player.finished());
    }
    QVERIFY(session.TakeUnsaved().empty());
    QVERIFY(!QDir(folder).exists());
}

// The close button asks nothing and loses nothing: right after a crop, before the journal's own
// moment to write, the editor is closed; the next start offers the product as one closed unsaved,
// and it comes back as it stood.
void TestRecovery::closedUnsavedIsKeptAndOffered()
{
    const QString reference = referencePackage(u"cropped"_qs);
    QVERIFY(!reference.isEmpty());
    QProcess editor;
    QVERIFY(startSession(editor, {u"close"_qs, u"cropped"_qs}));
    QVERIFY(editor.waitForFinished(kSessionTimeoutMs));
    QCOMPARE(editor.exitCode(), 0);
    QString offered;
    const ModalPlayer::Step recover = press(RecoveryOffer::kRecover);
    const QString recovered = m_env->path(QStringLiteral("recovered"));
    QVERIFY(recoverAndSave(recovered, [&offered, recover](QWidget *window) {
        if (auto *box = qobject_cast<QMessageBox *>(window))
            offered = box->text();
        recover(window);
    }));
    QCOMPARE(offered.section(QLatin1Char('\n'), 1, 1), RecoveryOffer::kClosedQuestionText.section(QLatin1Char('\n'), 1, 1));
    comparePackages(recovered, reference);
}

// A journal cut short is not offered as an empty product to be thrown away: the seller hears it
// cannot be read, where the folder is, and keeps it.
void TestRecovery::aDamagedJournalIsSaidAndItsFolderKept()
{
    QProcess editor;
    QVERIFY(crashAt(editor, u"added"_qs));
    CEditorSession session(sessions());
    QVERIFY(session.Start());
    std::vector<CEditorSession::Unsaved> unsaved = session.TakeUnsaved();
    QCOMPARE(unsaved.size(), size_t(1));
    const QString folder = unsaved.front().Folder();
    const QString journal = unsaved.front().JournalPath();
    unsaved.clear();
    QFile file(journal);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2));
    file.close();

    MainWindowFixture window(session.WorkFolder());
    QStringList buttons;
    QString said;
    ModalPlayer player({[&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        QVERIFY(box);
        said = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        press(RecoveryOffer::kKeep)(window);
    }});
    QVERIFY(!RecoveryOffer::Offer(session.TakeUnsaved(), window.Product(), window.Main()));
    QVERIFY(player.finished());
    QCOMPARE(said, RecoveryOffer::kUnreadableJournalText.arg(QDir::toNativeSeparators(folder)));
    buttons.sort(); // in the order the desktop's style lays them out
    QStringList offered {RecoveryOffer::kDiscard, RecoveryOffer::kKeep};
    offered.sort();
    QCOMPARE(buttons, offered);
    QCOMPARE(window.Product().Images().GetCount(), 0);
    QVERIFY(QFile::exists(journal));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"

#include "app/lmeditorapp.h"
#include "app/storedlogin.h"
#include "app/versioncheck.h"
#include "editingscript.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "modalplayer.h"
#include "rawhttpserver.h"
#include "referenceservice.h"
#include "service/loginkey.h"
#include "skin/obimgbutton.h"
#include "startedprogram.h"
#include "support/programfiles.h"
#include "support/settingsfile.h"
#include "testenvironment.h"
#include "updatefixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kOwnVersion = QStringLiteral("1209250");
const QString kUpdateQuestion = QStringLiteral("새로운 버전이 배포 되었습니다.\n업데이트 하시겠습니까?");
// Nothing listens on port 1 of the loopback address.
const QString kNowhere = QStringLiteral("127.0.0.1:1");
// A guard against a start that hangs, far above the few seconds a silent service is waited on and
// far below the minute a long transfer may stall; no measure of speed.
constexpr qint64 kHangGuardMs = 15000;

// Presses a button of the main window once this step has returned, so that the window it opens
// is a window of its own for the player.
ModalPlayer::Step press(int buttonId)
{
    return [buttonId](QWidget *window) {
        auto *mainWindow = qobject_cast<CMainDlg *>(window);
        QVERIFY2(mainWindow, "the main window was expected");
        CObImgButton *button = mainWindow->GetButton(buttonId);
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    };
}

bool anyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget *w) { return w->isVisible(); });
}

} // namespace

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decidesOnThePublishedVersion_data();
    void decidesOnThePublishedVersion();
    void yesHandsOverToTheNewUpdater();
    void anUpdaterThatDoesNotStartIsToldAndTheEditorGoesOn();
    void anUnreadableSettingsFileIsSetAsideAndTold();
    void noVersionFileEndsAfterAMessage_data();
    void noVersionFileEndsAfterAMessage();
    void noSessionFolderEndsAfterAMessage();
    void anUpdateCutShortIsPutBackAndTheEditorInTheFolderStarts();
    void runsToTheMainWindow_data();
    void runsToTheMainWindow();
    void unsavedWorkIsOfferedOverTheMainWindow();
    void logoutFromTheMainWindow_data();
    void logoutFromTheMainWindow();
    void buttonsOpenTheirWindows_data();
    void buttonsOpenTheirWindows();

private:
    void publish(const QByteArray &versionFile);
    QString inProgram(const QString &name) const { return m_programFolder + QLatin1Char('/') + name; }
    CLmEditorApp::Setup setup(const QString &versionUrl, const QString &defaultHost) const;

    ReferenceService m_service;
    RawHttpServer m_silent; // takes the connection and never answers
    std::unique_ptr<TestEnvironment> m_env;
    QString m_programFolder;
};

void TestStartup::initTestCase()
{
    QVERIFY(m_service.start());
    m_silent.setAnswer(QByteArray(), true);
    QVERIFY(m_silent.start());
}

void TestStartup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Blanks in the folder must reach every path built from it and the updater's start intact.
    m_programFolder = m_env->path(QStringLiteral("Program Files/Lumetra Editor"));
    QVERIFY(QDir().mkpath(m_programFolder));
    publish("[LmEditor]\r\nVersion=1209250\r\nURL=http://{host}/updates/lumetra-update.zip\r\n");
}

void TestStartup::cleanup()
{
    m_env.reset();
}

void TestStartup::publish(const QByteArray &versionFile)
{
    QFile file(m_service.dataFolder() + QStringLiteral("/version_user.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(versionFile);
}

CLmEditorApp::Setup TestStartup::setup(const QString &versionUrl, const QString &defaultHost) const
{
    return {m_programFolder, versionUrl, kOwnVersion, defaultHost};
}

void TestStartup::decidesOnThePublishedVersion_data()
{
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QString>("ownVersion");
    QTest::addColumn<bool>("asked");

    QTest::newRow("same version") << QByteArray("[LmEditor]\r\nVersion=1209250\r\n") << kOwnVersion << false;
    QTest::newRow("letter case only") << QByteArray("[LmEditor]\r\nVersion=1209250b\r\n") << "1209250B" << false;
    QTest::newRow("names in other case") << QByteArray("[lmeditor]\nVERSION = 1209250\n") << kOwnVersion << false;
    QTest::newRow("newer") << QByteArray("[LmEditor]\r\nVersion=1209251\r\n") << kOwnVersion << true;
    QTest::newRow("newer, by number") << QByteArray("[LmEditor]\r\nVersion=10000000\r\n") << kOwnVersion << true;
    // The updater would refuse all of these, so none is offered.
    QTest::newRow("older") << QByteArray("[LmEditor]\r\nVersion=1209249\r\n") << kOwnVersion << false;
    QTest::newRow("last line without line break")
        << QByteArray("[LmEditor]\r\nVersion=1209251") << kOwnVersion << false;
    QTest::newRow("no version") << QByteArray("[LmEditor]\r\nURL=http://x/u.zip\r\n") << kOwnVersion << false;
    QTest::newRow("other section") << QByteArray("[LmUpdate]\r\nVersion=1209251\r\n") << kOwnVersion << false;
    QTest::newRow("empty file") << QByteArray() << kOwnVersion << false;
    QTest::newRow("beyond the compared range")
        << QByteArray("[LmEditor]\r\nVersion=99999999999999999999\r\n") << kOwnVersion << false;
}

// Only a later version is offered; declining goes on with this version.
void TestStartup::decidesOnThePublishedVersion()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(QString, ownVersion);
    QFETCH(bool, asked);
    publish(versionFile);

    ModalPlayer user({ModalPlayer::Answer(QMessageBox::No)});
    const VersionCheck result
        = CheckVersion(m_service.url(QStringLiteral("/editor/version_user.ini")), ownVersion, m_programFolder);

    QCOMPARE(result, VersionCheck::Continue);
    QCOMPARE(user.seen(), asked ? QStringList {QStringLiteral("message: ") + kUpdateQuestion} : QStringList {});
}

// The updater delivered as LmUpdate_new is the one that is started, from a folder with blanks,
// with the version file's address as its one argument; the editor then ends without a login.
void TestStartup::yesHandsOverToTheNewUpdater()
{
    m_env->writeFile(QStringLiteral("Program Files/Lumetra Editor/") + ProgramFiles::Updater(), "the old updater");
    QVERIFY(StartedProgram::Install(inProgram(ProgramFiles::WaitingUpdater())));
    publish("[LmEditor]\r\nVersion=1209251\r\nURL=http://{host}/updates/lumetra-update.zip\r\n");
    const QString versionUrl = m_service.url(QStringLiteral("/editor/version_user.ini"));

    QString title;
    ModalPlayer user({[&title](QWidget *box) {
        title = box->windowTitle();
        ModalPlayer::Answer(QMessageBox::Yes)(box);
    }});
    CLmEditorApp editor(setup(versionUrl, m_service.host()));
    QCOMPARE(editor.Run(), 0);

    QCOMPARE(user.seen(), QStringList {QStringLiteral("message: ") + kUpdateQuestion});
    QCOMPARE(title, QStringLiteral("프로그램 업데이트"));
    QCOMPARE(StartedProgram::WaitForArguments(inProgram(ProgramFiles::Updater())), QStringList {versionUrl});
    QVERIFY(!QFile::exists(inProgram(ProgramFiles::WaitingUpdater())));
}

void TestStartup::anUpdaterThatDoesNotStartIsToldAndTheEditorGoesOn()
{
    publish("[LmEditor]\r\nVersion=1209251\r\nURL=http://{host}/updates/lumetra-update.zip\r\n");
    QVERIFY(!QFile::exists(inProgram(ProgramFiles::Updater())));
    ModalPlayer user({ModalPlayer::Answer(QMessageBox::Yes), ModalPlayer::Answer(), ModalPlayer::Reject()});
    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    QCOMPARE(editor.Run(), 1); // the login was closed

    QCOMPARE(user.seen(),
        (QStringList {QStringLiteral("message: ") + kUpdateQuestion,
            QStringLiteral("message: ") + kUpdaterNotStartedText, QStringLiteral("CLoginDlg")}));
}

// The stored login and calibration are lost with an unreadable settings file: the seller is told
// before the login, with where the file was kept.
void TestStartup::anUnreadableSettingsFileIsSetAsideAndTold()
{
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile::path()).path()));
    QFile damaged(SettingsFile::path());
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("{ not settings") > 0);
    damaged.close();
    ModalPlayer user({ModalPlayer::Answer(), ModalPlayer::Reject()});
    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    QCOMPARE(editor.Run(), 1);

    const QString aside = SettingsFile::path() + QStringLiteral(".damaged");
    QCOMPARE(user.seen(),
        (QStringList {QStringLiteral("message: ") + CLmEditorApp::kSettingsSetAsideText.arg(aside),
            QStringLiteral("CLoginDlg")}));
    QVERIFY(QFile::exists(aside));
}

void TestStartup::noVersionFileEndsAfterAMessage_data()
{
    QTest::addColumn<QString>("versionUrl");
    QTest::addColumn<QByteArray>("published");
    QTest::newRow("not on the service") << QStringLiteral("/editor/missing.ini") << QByteArray();
    QTest::newRow("no service") << QStringLiteral("http://%1/editor/version_user.ini").arg(kNowhere) << QByteArray();
    QTest::newRow("a service that never answers")
        << QStringLiteral("http://%1/editor/version_user.ini").arg(m_silent.host()) << QByteArray();
    QTest::newRow("a service that never answers, over TLS")
        << QStringLiteral("https://%1/editor/version_user.ini").arg(m_silent.host()) << QByteArray();
    // Read whole, a huge answer would take the editor's memory with it before any question.
    QTest::newRow("longer than a version file") << QStringLiteral(
        "/editor/version_user.ini") << "[LmEditor]\r\nVersion=1209250\r\n" + QByteArray(64 * 1024, ';') + "\r\n";
}

// Start-up ends before any window of the editor, after a message that names the address it could
// not reach (the editor may have been started from a desktop menu, with no terminal to read); what
// it did before the check stands, and it deleted nothing but a leftover update archive.
void TestStartup::noVersionFileEndsAfterAMessage()
{
    QFETCH(QString, versionUrl);
    QFETCH(QByteArray, published);
    if (versionUrl.startsWith(QLatin1Char('/')))
        versionUrl = m_service.url(versionUrl);
    if (!published.isEmpty())
        publish(published);
    const QString kept = m_env->writeFile(QStringLiteral("Program Files/Lumetra Editor/__temp__/__down__/kept"), "x");
    QVERIFY(StartedProgram::Install(inProgram(ProgramFiles::WaitingUpdater())));
    // What a killed updater left: part of an archive, of no use to anybody.
    const QString leftover = m_env->writeFile(
        QStringLiteral("Program Files/Lumetra Editor/") + QLatin1String(ProgramFiles::kUpdateArchive), "part");

    QStringList othersShown;
    ModalPlayer user({[&othersShown](QWidget *box) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != box && window->isVisible())
                othersShown << QString::fromLatin1(window->metaObject()->className());
        }
        ModalPlayer::Answer()(box);
    }});
    CLmEditorApp editor(setup(versionUrl, m_service.host()));
    QElapsedTimer started;
    started.start();
    QCOMPARE(editor.Run(), 1);
    QVERIFY2(started.elapsed() < kHangGuardMs, qPrintable(QString::number(started.elapsed())));

    QCOMPARE(user.seen(), QStringList {QStringLiteral("message: ") + kServiceUnreachableText.arg(versionUrl)});
    QCOMPARE(othersShown, QStringList());
    QVERIFY(!anyWindowShown());
    QVERIFY(QFile::exists(kept));
    QVERIFY(QFile::exists(inProgram(ProgramFiles::Updater())));
    QVERIFY(!QFile::exists(inProgram(ProgramFiles::WaitingUpdater())));
    QVERIFY(!QFile::exists(leftover));
}

// Without a folder for its working copies (the data folder cannot be written) the editor says so
// before anything else and ends.
void TestStartup::noSessionFolderEndsAfterAMessage()
{
    const QString notAFolder = m_env->writeFile(QStringLiteral("data home"), "a file, not a folder");
    qputenv("XDG_DATA_HOME", notAFolder.toLocal8Bit());

    ModalPlayer user({ModalPlayer::Answer()});
    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    QCOMPARE(editor.Run(), 1);

    QCOMPARE(user.seen(),
        QStringList {
            QStringLiteral("message: ") + kNoSessionFolderText.arg(notAFolder + QStringLiteral("/lumetra/sessions"))});
    QVERIFY(!anyWindowShown());
    QCOMPARE(editor.Session().workFolder, QString());
}

// The updater was killed with the new version placed but not yet final. The editor's start puts
// the old version back and clears what the update left before anything else, then hands over to
// the editor now in the folder (this one may be the new editor that was placed): that one is
// started, and this one ends without a window.
void TestStartup::anUpdateCutShortIsPutBackAndTheEditorInTheFolderStarts()
{
    QVERIFY(UpdateFixture::WriteOldVersion(m_programFolder, "replaced below"));
    QVERIFY(StartedProgram::Install(inProgram(ProgramFiles::Editor())));
    const auto before = UpdateFixture::Snapshot(m_programFolder);
    const QString archive = m_env->path(QStringLiteral("update.zip"));
    QVERIFY(UpdateFixture::WriteUpdateArchive(archive));
    QVERIFY(UpdateFixture::KillBeforeTheNewVersionIsFinal(
        m_programFolder, archive, m_env->path(QStringLiteral("scratch"))));
    QCOMPARE(UpdateFixture::ReadFile(inProgram(ProgramFiles::Editor())), QByteArray("the new editor"));
    QVERIFY(QFile::copy(archive, inProgram(QLatin1String(ProgramFiles::kUpdateArchive))));

    ModalPlayer user;
    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    QCOMPARE(editor.Run(), 0);

    QVERIFY(StartedProgram::WaitForArguments(inProgram(ProgramFiles::Editor())));
    QCOMPARE(user.seen(), QStringList());
    QCOMPARE(UpdateFixture::Snapshot(m_programFolder, ProgramFiles::Editor() + QStringLiteral(".args")), before);
}

void TestStartup::runsToTheMainWindow_data()
{
    QTest::addColumn<bool>("hostInIni");
    QTest::newRow("host from LmEditor.ini") << true;
    QTest::newRow("built-in host") << false;
}

// With a stored pair the service accepts, the main window is the first window the user sees.
void TestStartup::runsToTheMainWindow()
{
    QFETCH(bool, hostInIni);
    if (hostInIni) {
        m_env->writeFile(QStringLiteral("Program Files/Lumetra Editor/LmEditor.ini"),
            "[setup]\r\nwebsite = " + m_service.host().toLatin1() + "\r\n");
    }
    QVERIFY(StoredLogin::Store(
        QString::fromLatin1(ReferenceService::kDemoUser), QString::fromLatin1(ReferenceService::kDemoPassword)));

    // The main window opens on an empty work folder of this editor's own, none in the program folder.
    CLmEditorApp editor(
        setup(m_service.url(QStringLiteral("/editor/version_user.ini")), hostInIni ? kNowhere : m_service.host()));
    QStringList workFolderOnShow;
    ModalPlayer user({[&](QWidget *window) {
        workFolderOnShow = QDir(editor.Session().workFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ModalPlayer::Reject()(window);
    }});
    QCOMPARE(editor.Run(), 0);

    QCOMPARE(user.seen(), QStringList {QStringLiteral("CMainDlg")});
    QCOMPARE(workFolderOnShow, QStringList {QString::fromLatin1(ProgramFiles::kDownloadFolder)});
    QVERIFY(editor.Session().workFolder.startsWith(m_env->dataFolder() + QStringLiteral("/lumetra/sessions/")));
    QVERIFY(!QFileInfo::exists(inProgram(QString::fromLatin1(ProgramFiles::kWorkFolder))));
    const SessionValues &session = editor.Session();
    QCOMPARE(session.serviceHost, m_service.host());
    QCOMPARE(session.userId, QString::fromLatin1(ReferenceService::kDemoUser));
    QVERIFY(!session.pnsCd.isEmpty());
    QCOMPARE(
        session.loginKey, ServiceApi::LoginKey(session.userId, QString::fromLatin1(ReferenceService::kDemoPassword)));
    QVERIFY(QFileInfo(session.downloadFolder).isDir());
}

// A killed editor's product comes back over the next editor's main window, once it is shown.
void TestStartup::unsavedWorkIsOfferedOverTheMainWindow()
{
    QTemporaryDir photos;
    QVERIFY(EditingScript::WritePhotos(photos.path()));
    QProcess killed;
    killed.start(QStringLiteral(LUMETRA_EDITING_SESSION),
        {m_env->dataFolder() + QStringLiteral("/lumetra/sessions"), photos.path(), u"crash"_qs, u"added"_qs});
    QVERIFY(killed.waitForReadyRead(60000));
    killed.kill();
    QVERIFY(killed.waitForFinished());
    QVERIFY(StoredLogin::Store(
        QString::fromLatin1(ReferenceService::kDemoUser), QString::fromLatin1(ReferenceService::kDemoPassword)));

    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    int recovered = 0;
    ModalPlayer user({[&](QWidget *offer) {
        auto *mainWindow = qobject_cast<CMainDlg *>(offer->parentWidget());
        QVERIFY2(mainWindow && mainWindow->isVisible(), "the offer comes over the main window");
        QVERIFY(qobject_cast<QMessageBox *>(offer)->text().contains(EditingScript::Details().title));
        ModalPlayer::Answer()(offer);
        QTimer::singleShot(0, mainWindow, [&recovered, mainWindow] {
            recovered = mainWindow->Product().Images().GetCount();
            mainWindow->reject();
        });
    }});
    QCOMPARE(editor.Run(), 0);
    QVERIFY(user.finished());
    QCOMPARE(recovered, EditingScript::PhotoNames().size());
}

void TestStartup::logoutFromTheMainWindow_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Agreeing forgets the stored pair, starts a new editor without arguments and ends this one.
void TestStartup::logoutFromTheMainWindow()
{
    QFETCH(bool, agree);
    const QString newEditor = inProgram(ProgramFiles::Editor());
    QVERIFY(StartedProgram::Install(newEditor));
    const QString demo = QString::fromLatin1(ReferenceService::kDemoUser);
    const QString password = QString::fromLatin1(ReferenceService::kDemoPassword);
    QVERIFY(StoredLogin::Store(demo, password));

    const QString question = QStringLiteral("message: 로그아웃 하시겠습니까?");
    ModalPlayer user(
        {press(IdLogout), ModalPlayer::Answer(agree ? QMessageBox::Yes : QMessageBox::No), ModalPlayer::Reject()});
    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    QCOMPARE(editor.Run(), 0);

    QString userId;
    QString storedPassword;
    StoredLogin::Read(userId, storedPassword);
    if (agree) {
        QCOMPARE(user.seen(), (QStringList {QStringLiteral("CMainDlg"), question}));
        QCOMPARE(StartedProgram::WaitForArguments(newEditor), QStringList {});
        QCOMPARE(userId, QString());
        QCOMPARE(storedPassword, QString());
    } else {
        QCOMPARE(user.seen(), (QStringList {QStringLiteral("CMainDlg"), question, QStringLiteral("CMainDlg")}));
        QCOMPARE(StartedProgram::WaitForArguments(newEditor, 300), std::nullopt);
        QCOMPARE(userId, demo);
        QCOMPARE(storedPassword, password);
    }
}

void TestStartup::buttonsOpenTheirWindows_data()
{
    QTest::addColumn<int>("buttonId");
    QTest::addColumn<QStringList>("windows");
    // The demo seller has stored no product yet.
    QTest::newRow("open from the service")
        << int(IdOpenProduct)
        << QStringList {QStringLiteral("message: 등록된 파일이 없습니다."), QStringLiteral("COpenFileDlg")};
    QTest::newRow("new product") << int(IdNewProduct) << QStringList {QStringLiteral("CItemInfoDlg")};
    QTest::newRow("calibration") << int(
        IdSettings) << QStringList {QStringLiteral("CSheetCardMeasureDlg"), QStringLiteral("CMonitorSetupDlg")};
}

// The program's main window carries out the workflow and calibration, not only the window's own.
void TestStartup::buttonsOpenTheirWindows()
{
    QFETCH(int, buttonId);
    QFETCH(QStringList, windows);
    QVERIFY(StoredLogin::Store(
        QString::fromLatin1(ReferenceService::kDemoUser), QString::fromLatin1(ReferenceService::kDemoPassword)));

    QList<ModalPlayer::Step> steps {press(buttonId)};
    for (qsizetype i = 0; i <= windows.size(); ++i)
        steps << ModalPlayer::Reject();
    ModalPlayer user(steps);
    CLmEditorApp editor(setup(m_service.url(QStringLiteral("/editor/version_user.ini")), m_service.host()));
    QCOMPARE(editor.Run(), 0);

    QCOMPARE(
        user.seen(), QStringList {QStringLiteral("CMainDlg")} + windows + QStringList {QStringLiteral("CMainDlg")});
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

#include "app/storedlogin.h"
#include "support/desktopkeyring.h"
#include "support/lmreg.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

const QString kUserPw = QStringLiteral("UserPW");
const char *const kWithoutKeyring = "LUMETRA_TEST_WITHOUT_KEYRING";
const QString kUser = QStringLiteral("demo");
const QString kPassword = QStringLiteral("비밀demo1234");

// The sealed copy in the settings store, empty when none is kept there.
QString sealedPassword()
{
    CLmReg settings;
    return settings.OpenAppKey() ? settings.ReadProtectedString(kUserPw).value_or(QString()) : QString();
}

bool sealInSettings(const QString &password)
{
    CLmReg settings;
    return settings.OpenAppKey() && settings.WriteString(QStringLiteral("UserID"), kUser)
        && settings.WriteProtectedString(kUserPw, password);
}

// A session bus and a Secret Service on it (gnome-keyring, its login keyring unlocked with an
// empty password), private to this test and ended with it.
class SecretService
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            return false;
        endWithTest(m_bus);
        m_bus.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead())
            return false;
        const QByteArray address = m_bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        // Started as a daemon, it answers once the launcher has ended; it ends with the bus.
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"), QStringLiteral("--daemonize")});
        launcher.write("\n"); // the empty password of the login keyring
        launcher.closeWriteChannel();
        if (!launcher.waitForFinished() || launcher.exitCode() != 0)
            return false;
        // The service takes its name on the bus a moment after the launcher ends; a call before
        // that would have the bus start another, locked keyring.
        QProcess wait;
        wait.start(QStringLiteral("gdbus"),
            {QStringLiteral("wait"), QStringLiteral("--session"), QStringLiteral("org.freedesktop.secrets")});
        return wait.waitForFinished() && wait.exitCode() == 0;
    }
    ~SecretService()
    {
        m_bus.terminate();
        m_bus.waitForFinished();
    }

private:
    static void endWithTest(QProcess &process)
    {
        process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }
    QTemporaryDir m_home;
    QProcess m_bus;
};

} // namespace

// Where the stored password lives: the desktop's keyring where the session runs one, the sealed
// settings file where it does not.
class TestStoredLogin : public QObject
{
    Q_OBJECT

private slots:
    void withoutKeyringSealedInSettings();
    void keyringStarts();
    void withKeyringNothingInSettings();
    void sealedPasswordMovesToKeyring();
    void forgettingClearsKeyring();

private:
    SecretService m_service;
};

void TestStoredLogin::withoutKeyringSealedInSettings()
{
    // A process keeps the session bus it first reached (or failed to), so the case without a
    // keyring runs in a process of its own whose bus address leads nowhere.
    if (!qEnvironmentVariableIsSet(kWithoutKeyring)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWithoutKeyring), QStringLiteral("1"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    TestEnvironment environment;
    QVERIFY(StoredLogin::Store(kUser, kPassword));
    QCOMPARE(sealedPassword(), kPassword);
    QString userId;
    QString password;
    StoredLogin::Read(userId, password);
    QCOMPARE(userId, kUser);
    QCOMPARE(password, kPassword);
}

void TestStoredLogin::keyringStarts()
{
    if (!m_service.start())
        QSKIP("dbus-daemon, gnome-keyring-daemon and gdbus are not installed (scripts/debian-packages.txt names them)");
    QVERIFY(DesktopKeyring::Write(QStringLiteral("probe"), QStringLiteral("x")));
    QVERIFY(DesktopKeyring::Remove(QStringLiteral("probe")));
    QVERIFY(!DesktopKeyring::Read(QStringLiteral("probe")));
}

void TestStoredLogin::withKeyringNothingInSettings()
{
    if (!DesktopKeyring::Write(QStringLiteral("probe"), QStringLiteral("x")))
        QSKIP("no Secret Service runs");
    TestEnvironment environment;
    QVERIFY(StoredLogin::Store(kUser, kPassword));
    QCOMPARE(DesktopKeyring::Read(kUserPw).value_or(QString()), kPassword);
    QCOMPARE(sealedPassword(), QString());
    QString userId;
    QString password;
    StoredLogin::Read(userId, password);
    QCOMPARE(userId, kUser);
    QCOMPARE(password, kPassword);
}

void TestStoredLogin::sealedPasswordMovesToKeyring()
{
    if (!DesktopKeyring::Remove(kUserPw))
        QSKIP("no Secret Service runs");
    TestEnvironment environment;
    QVERIFY(sealInSettings(kPassword));
    QString userId;
    QString password;
    StoredLogin::Read(userId, password);
    QCOMPARE(password, kPassword);
    QCOMPARE(DesktopKeyring::Read(kUserPw).value_or(QString()), kPassword);
    QCOMPARE(sealedPassword(), QString());
}

void TestStoredLogin::forgettingClearsKeyring()
{
    if (!DesktopKeyring::Write(kUserPw, kPassword))
        QSKIP("no Secret Service runs");
    TestEnvironment environment;
    QVERIFY(StoredLogin::Store(QString(), QString()));
    QVERIFY(!DesktopKeyring::Read(kUserPw));
    QString userId;
    QString password;
    StoredLogin::Read(userId, password);
    QVERIFY(userId.isEmpty() && password.isEmpty());
}

QTEST_GUILESS_MAIN(TestStoredLogin)
#include "tst_storedlogin.moc"

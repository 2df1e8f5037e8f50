// The built editor program as a user starts it: from a folder with blanks, with or without
// arguments, against the version file address it was built with.
#include "app/buildsettings.h"
#include "localhttpserver.h"
#include "support/programfiles.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kRunTimeoutMs = 30000;

// Starts the editor at path and waits until it says on standard error that it found no version
// file: by then it holds its session and waits on its message to the seller.
bool startUntilTheVersionCheck(QProcess &program, const QString &path, const QStringList &arguments = {})
{
    program.setReadChannel(QProcess::StandardError);
    program.start(path, arguments);
    QByteArray errors;
    while (!errors.contains(BuildSettings::kVersionFileUrl)) {
        if (!program.waitForReadyRead(kRunTimeoutMs))
            return false;
        errors += program.readAllStandardError();
    }
    return true;
}

void endEditor(QProcess &program)
{
    program.kill();
    program.waitForFinished(kRunTimeoutMs);
}

QStringList sessionFolders(const TestEnvironment &env)
{
    return QDir(env.dataFolder() + QStringLiteral("/lumetra/sessions")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

bool someoneListens(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

} // namespace

class TestEditorProgram final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportsAMissingVersionFile_data();
    void reportsAMissingVersionFile();
    void editorsSideBySideHaveSessionsOfTheirOwn();

private:
    std::unique_ptr<LocalHttpServer> m_versionHost;
};

// The built-in address is answered here, so no other service on the machine can answer for it.
void TestEditorProgram::initTestCase()
{
    const QUrl versionUrl(QString::fromUtf8(BuildSettings::kVersionFileUrl));
    if (versionUrl.host() != QStringLiteral("127.0.0.1"))
        QSKIP("this build reads its version file from another host");
    // The port may be shared with a service already listening there; such a port counts as taken.
    if (someoneListens(versionUrl.port(80)))
        QSKIP("the port of the built-in version address is taken by another program");
    m_versionHost = std::make_unique<LocalHttpServer>();
    m_versionHost->server().Get(
        versionUrl.path().toStdString(), [](const httplib::Request &, httplib::Response &res) { res.status = 404; });
    if (!m_versionHost->start(versionUrl.port(80)))
        QSKIP("the port of the built-in version address is taken by another program");
}

void TestEditorProgram::reportsAMissingVersionFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList {};
    QTest::newRow("as the updater starts it") << QStringList {QStringLiteral("-update")};
    QTest::newRow("anything") << QStringList {QStringLiteral("--open"), QStringLiteral("a file.lmi")};
}

// Whatever the arguments, the editor makes its session folder, puts the delivered updater in place,
// finds no version file and says so on standard error; it then waits on its message to the seller
// (answered in the start-up test), so the test ends it.
void TestEditorProgram::reportsAMissingVersionFile()
{
    QFETCH(QStringList, arguments);
    TestEnvironment env;
    const QString folder = env.path(QStringLiteral("my programs/Lumetra Editor"));
    QVERIFY(QDir().mkpath(folder));
    const QString editor = folder + QLatin1Char('/') + ProgramFiles::Editor();
    QVERIFY(QFile::copy(QStringLiteral(LUMETRA_EDITOR_PROGRAM), editor));
    env.writeFile(QStringLiteral("my programs/Lumetra Editor/") + ProgramFiles::WaitingUpdater(), "new updater");

    QProcess program;
    QVERIFY(startUntilTheVersionCheck(program, editor, arguments));
    endEditor(program);

    const QStringList sessions = sessionFolders(env);
    QCOMPARE(sessions.size(), 1);
    QVERIFY(QFileInfo(
        env.dataFolder() + QStringLiteral("/lumetra/sessions/") + sessions[0] + QStringLiteral("/__temp__/__down__"))
                .isDir());
    QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(ProgramFiles::kWorkFolder)));
    QFile updater(folder + QLatin1Char('/') + ProgramFiles::Updater());
    QVERIFY(updater.open(QIODevice::ReadOnly));
    QCOMPARE(updater.readAll(), QByteArray("new updater"));
    QVERIFY(!QFile::exists(folder + QLatin1Char('/') + ProgramFiles::WaitingUpdater()));
}

// Two editors started from one program folder (a double click too many) work in two session
// folders; once they died, the next editor's start removes both, as they held nothing unsaved.
void TestEditorProgram::editorsSideBySideHaveSessionsOfTheirOwn()
{
    TestEnvironment env;
    const QString editor = env.programFolder() + QLatin1Char('/') + ProgramFiles::Editor();
    QVERIFY(QFile::copy(QStringLiteral(LUMETRA_EDITOR_PROGRAM), editor));

    QProcess first;
    QProcess second;
    QVERIFY(startUntilTheVersionCheck(first, editor));
    QVERIFY(startUntilTheVersionCheck(second, editor));
    const QStringList sideBySide = sessionFolders(env);
    QCOMPARE(sideBySide.size(), 2);
    endEditor(first);
    endEditor(second);

    QProcess third;
    QVERIFY(startUntilTheVersionCheck(third, editor));
    const QStringList afterwards = sessionFolders(env);
    endEditor(third);
    QCOMPARE(afterwards.size(), 1);
    QVERIFY(!sideBySide.contains(afterwards[0]));
}

QTEST_MAIN(TestEditorProgram)
#include "tst_editorprogram.moc"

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

// Whatever the arguments, the editor prepares its folder, puts the delivered updater in place,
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
    program.start(editor, arguments);
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT(
        (errors += program.readAllStandardError()).contains(BuildSettings::kVersionFileUrl), kRunTimeoutMs);
    program.kill();
    QVERIFY(program.waitForFinished(kRunTimeoutMs));

    QVERIFY(QFileInfo(folder + QStringLiteral("/__temp__/__down__")).isDir());
    QFile updater(folder + QLatin1Char('/') + ProgramFiles::Updater());
    QVERIFY(updater.open(QIODevice::ReadOnly));
    QCOMPARE(updater.readAll(), QByteArray("new updater"));
    QVERIFY(!QFile::exists(folder + QLatin1Char('/') + ProgramFiles::WaitingUpdater()));
}

QTEST_MAIN(TestEditorProgram)
#include "tst_editorprogram.moc"

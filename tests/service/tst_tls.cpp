#include "localhttpserver.h"
#include "packagefixture.h"
#include "referenceservice.h"
#include "service/curleasy.h"
#include "service/extraauthority.h"
#include "service/filedownloaddlg.h"
#include "service/loginkey.h"
#include "service/obhttpdown.h"
#include "service/obhttpfileup.h"
#include "service/openitemarray.h"
#include "service/serviceapi.h"
#include "service/serviceget.h"
#include "service/serviceurls.h"
#include "support/categoryarray.h"
#include "support/uploadanswer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

QString demoUser()
{
    return QString::fromLatin1(ReferenceService::kDemoUser);
}

QString demoPassword()
{
    return QString::fromLatin1(ReferenceService::kDemoPassword);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The DER bytes of the one certificate of a PEM file.
QByteArray derOf(const QString &pemFile)
{
    const QByteArray pem = fileBytes(pemFile);
    const QByteArray begin = "-----BEGIN CERTIFICATE-----";
    const qsizetype start = pem.indexOf(begin) + begin.size();
    return QByteArray::fromBase64(pem.mid(start, pem.indexOf("-----END CERTIFICATE-----") - start));
}

// A local certificate authority and service certificates it issued, made with the openssl tool.
class CertificateFixture
{
public:
    bool makeAuthority()
    {
        return openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj", "/CN=Test CA",
            "-keyout", path("ca.key"), "-out", caFile()});
    }
    // A certificate named name, for subjectAltName, valid for days from now (negative: expired).
    bool makeService(const QString &name, const QString &altName, int days)
    {
        QFile ext(path(name + ".ext"));
        if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=" + altName.toLatin1() + "\n") < 0)
            return false;
        ext.close();
        return openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + name, "-keyout", keyFile(name),
                   "-out", path(name + ".csr")})
            && openssl({"x509", "-req", "-in", path(name + ".csr"), "-CA", caFile(), "-CAkey", path("ca.key"),
                "-CAcreateserial", "-days", QString::number(days), "-extfile", ext.fileName(), "-out", certFile(name)});
    }
    QString caFile() const { return path(QStringLiteral("ca.pem")); }
    QString certFile(const QString &name) const { return path(name + ".pem"); }
    QString keyFile(const QString &name) const { return path(name + ".key"); }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QTemporaryDir m_dir;
};

// openssl's test server on 127.0.0.1, told to speak only what the options allow (an old protocol
// version, ciphers without encryption).
class OpenSslServer final
{
public:
    ~OpenSslServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool start(const QString &certFile, const QString &keyFile, const QStringList &options)
    {
        m_options = options;
        // A test that dies takes the server with it.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(QStringLiteral("openssl"),
            QStringList {"s_server", "-accept", "127.0.0.1:0", "-cert", certFile, "-key", keyFile, "-www"}
                + options);
        // The port comes on a line "ACCEPT 127.0.0.1:port".
        while (m_process.waitForReadyRead(kStartTimeoutMs)) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("ACCEPT "))
                    m_port = line.mid(line.lastIndexOf(':') + 1).toInt();
            }
            if (m_port > 0)
                return true;
        }
        return false;
    }
    // Whether openssl's own client, allowed the same, makes a connection: the server really serves
    // what it was told to, and a refusal is the client's own doing.
    bool answersItsKind() const
    {
        QProcess client;
        client.start(QStringLiteral("openssl"),
            QStringList {"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(m_port), "-brief"} + m_options);
        client.closeWriteChannel();
        return client.waitForFinished(kStartTimeoutMs) && client.exitStatus() == QProcess::NormalExit
            && client.exitCode() == 0 && client.readAllStandardError().contains("CONNECTION ESTABLISHED");
    }
    QString origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }

private:
    static constexpr int kStartTimeoutMs = 10000;
    QProcess m_process;
    QStringList m_options;
    int m_port = -1;
};

} // namespace

// The service calls over TLS against the reference service serving a certificate of a local
// authority that the client is told to trust, and the certificates it must refuse.
class TestTls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyCallOverTls();
    void uploadArrivesAsOverHttp();
    void secureConnectionRefused_data();
    void secureConnectionRefused();
    void redirectionsStaySecure_data();
    void redirectionsStaySecure();
    void extraAuthorityVouches_data();
    void extraAuthorityVouches();

private:
    QString upload(const ReferenceService &service, const QString &archive);
    QString uploadTo(const QString &origin, const QString &archive);

    CertificateFixture m_certificates;
    ReferenceService m_service;
    QString m_pnsCd;
};

void TestTls::initTestCase()
{
    QVERIFY(m_certificates.makeAuthority());
    QVERIFY(m_certificates.makeService(QStringLiteral("good"), QStringLiteral("IP:127.0.0.1"), 30));
    QVERIFY(m_certificates.makeService(QStringLiteral("otherhost"), QStringLiteral("DNS:shop.example"), 30));
    QVERIFY(m_certificates.makeService(QStringLiteral("expired"), QStringLiteral("IP:127.0.0.1"), -1));
    m_service.useCertificate(
        m_certificates.certFile(QStringLiteral("good")), m_certificates.keyFile(QStringLiteral("good")));
    QVERIFY(m_service.start());
}

void TestTls::cleanupTestCase()
{
    CurlEasy::SetExtraCaFile(QString());
}

void TestTls::init()
{
    CurlEasy::SetExtraCaFile(m_certificates.caFile());
}

// Uploads the archive as the demo seller; the answer's error text, empty on success.
QString TestTls::upload(const ReferenceService &service, const QString &archive)
{
    return uploadTo(service.origin(), archive);
}

QString TestTls::uploadTo(const QString &origin, const QString &archive)
{
    const QString loginKey = ServiceApi::LoginKey(demoUser(), demoPassword());
    CObHttpFileUp uploader;
    QByteArray body;
    const QString name = ServiceUrls::UploadFileName(demoUser(), m_pnsCd, loginKey);
    if (!uploader.UploadFile(name, archive, ServiceUrls::PackageUpload(origin), body))
        return uploader.GetErrorText().isEmpty() ? QStringLiteral("upload failed") : uploader.GetErrorText();
    CUploadAnswer answer;
    QString error;
    return ServiceApi::DecodeUploadAnswer(body, answer, error) ? QString() : error + QStringLiteral(" (no answer)");
}

void TestTls::everyCallOverTls()
{
    const QString host = m_service.origin();
    QString error;
    QVERIFY2(ServiceApi::Login(host, demoUser(), demoPassword(), m_pnsCd, error), qPrintable(error));
    CCategoryArray categories;
    QVERIFY(ServiceApi::GetCategories(host, QStringLiteral("0"), m_pnsCd, categories));
    QVERIFY(categories.GetCount() > 0);

    PackageFixture package;
    QVERIFY(ServiceApi::GetProductKey(host, demoUser(), demoPassword(), m_pnsCd, package.itemId));
    package.title = QStringLiteral("보안 탁자");
    package.photographs = 2;
    QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("upload.zip"));
    QVERIFY(package.write(archive));
    QCOMPARE(upload(m_service, archive), QString());

    COpenItemArray items;
    QVERIFY(ServiceApi::GetItemList(host, 1, m_pnsCd, package.title, ServiceUrls::kAllUseTypes, items));
    QCOMPARE(items.GetCount(), 1);
    // The addresses the service hands out keep the client on TLS.
    QVERIFY(items.GetAt(0).thumbnail.startsWith(QStringLiteral("https://")));

    CObHttpDown download(QString::fromLatin1(ServiceApi::kAgentName));
    const QString loginKey = ServiceApi::LoginKey(demoUser(), demoPassword());
    QVERIFY(download.Request(ServiceUrls::PackageDownload(host, package.itemId, demoUser(), loginKey), true));
    QCOMPARE(download.ReadAll(1024, 10240, false, 1024).value_or(QByteArray()), fileBytes(archive));

    QVERIFY(ServiceApi::PostRecord(host, package.itemId, QStringLiteral("100"), QStringLiteral("판매자"),
        QStringLiteral("100_200"), QStringLiteral("https://127.0.0.1/a.png")));
    const auto preview = ServiceApi::ServiceGet(ServiceUrls::PreviewPage(host, package.itemId));
    QVERIFY(preview && preview->contains("https://"));
    const auto detail = ServiceApi::ServiceGet(ServiceUrls::DetailPage(host, package.itemId));
    QVERIFY(detail && detail->contains("100_200"));
    QVERIFY(FetchUrl(m_service.url(QStringLiteral("/editor/version_user.ini"))).has_value());
}

// The package the service keeps is the same, byte for byte, whether it came over TLS or HTTP.
void TestTls::uploadArrivesAsOverHttp()
{
    ReferenceService secure;
    secure.useCertificate(
        m_certificates.certFile(QStringLiteral("good")), m_certificates.keyFile(QStringLiteral("good")));
    ReferenceService plain;
    QVERIFY(secure.start() && plain.start());
    QTemporaryDir work;
    const auto uploadTo = [&work, this](const ReferenceService &service) {
        QString error;
        PackageFixture package;
        if (!ServiceApi::Login(service.origin(), demoUser(), demoPassword(), m_pnsCd, error)
            || !ServiceApi::GetProductKey(service.origin(), demoUser(), demoPassword(), m_pnsCd, package.itemId))
            return QByteArray();
        // Two fresh services give out the same first product key, so the packages are the same.
        package.photographs = 3;
        const QString archive = work.filePath(service.origin().section(QLatin1Char(':'), 0, 0) + ".zip");
        if (!package.write(archive) || !upload(service, archive).isEmpty())
            return QByteArray();
        const QDir packages(service.dataFolder() + QStringLiteral("/packages"));
        const QStringList stored = packages.entryList(QDir::Files);
        const QByteArray sent = fileBytes(archive);
        return stored.size() == 1 && fileBytes(packages.filePath(stored.first())) == sent ? sent : QByteArray();
    };
    const QByteArray overTls = uploadTo(secure);
    QVERIFY(!overTls.isEmpty());
    QCOMPARE(uploadTo(plain), overTls);
}

void TestTls::secureConnectionRefused_data()
{
    QTest::addColumn<QString>("certificate"); // the server's; none: the reference service over plain HTTP
    QTest::addColumn<QStringList>("openssl"); // instead of the reference service, openssl's server with these options
    QTest::addColumn<bool>("trustAuthority");
    QTest::addColumn<QString>("message");
    const QString identity = CurlEasy::IdentityFailureText();
    const QString insecure = CurlEasy::InsecureConnectionText();
    QTest::newRow("unknown issuer") << "good" << QStringList() << false << identity;
    QTest::newRow("another host's name") << "otherhost" << QStringList() << true << identity;
    QTest::newRow("expired") << "expired" << QStringList() << true << identity;
    QTest::newRow("plain HTTP on the https port") << "" << QStringList() << true << insecure;
    QTest::newRow("TLS 1.0 only") << "good" << QStringList {"-tls1", "-cipher", "DEFAULT:@SECLEVEL=0"} << true
                                  << insecure;
    QTest::newRow("no encryption (NULL ciphers only)")
        << "good" << QStringList {"-no_tls1_3", "-cipher", "NULL:@SECLEVEL=0"} << true << insecure;
}

// A service that cannot be reached securely (its certificate does not verify, it speaks no TLS or
// none fit to use) stops the call before anything is sent, with the message the seller sees, and
// nothing is tried again over plain HTTP.
void TestTls::secureConnectionRefused()
{
    QFETCH(QString, certificate);
    QFETCH(QStringList, openssl);
    QFETCH(bool, trustAuthority);
    QFETCH(QString, message);
    if (!trustAuthority)
        CurlEasy::SetExtraCaFile(QString());
    ReferenceService service;
    OpenSslServer oldServer;
    QString origin;
    if (!openssl.isEmpty()) {
        if (!oldServer.start(m_certificates.certFile(certificate), m_certificates.keyFile(certificate), openssl)
            || !oldServer.answersItsKind())
            QSKIP("this system's OpenSSL does not serve that any more");
        origin = oldServer.origin();
    } else {
        if (!certificate.isEmpty())
            service.useCertificate(m_certificates.certFile(certificate), m_certificates.keyFile(certificate));
        QVERIFY(service.start());
        origin = QStringLiteral("https://") + service.host();
    }

    QString pnsCd;
    QString error;
    QVERIFY(!ServiceApi::Login(origin, demoUser(), demoPassword(), pnsCd, error));
    QCOMPARE(error, message);
    SecureRefusal versionRefusal = SecureRefusal::None;
    QVERIFY(!FetchLimited(
        origin + QStringLiteral("/editor/version_user.ini"), QStringLiteral("LmEditor"), 65536, &versionRefusal));
    QCOMPARE(CurlEasy::RefusalText(versionRefusal), message);

    QTemporaryDir work;
    CFileDownloadDlg download(ServiceUrls::PackageDownload(origin, QStringLiteral("1"), demoUser(),
                                  ServiceApi::LoginKey(demoUser(), demoPassword())),
        work.filePath(QStringLiteral("item.dat")));
    QCOMPARE(download.exec(), int(QDialog::Rejected));
    QCOMPARE(download.GetErrorText(), message);

    PackageFixture package;
    package.itemId = QStringLiteral("1");
    const QString archive = work.filePath(QStringLiteral("upload.zip"));
    QVERIFY(package.write(archive));
    QCOMPARE(uploadTo(origin, archive), message);
    if (openssl.isEmpty()) {
        // The upload's body never reached the service, not even in part.
        QDir incoming(service.dataFolder() + QStringLiteral("/incoming"));
        QDir packages(service.dataFolder() + QStringLiteral("/packages"));
        QVERIFY(incoming.isEmpty(QDir::Files) && packages.isEmpty(QDir::Files));
    }
}

void TestTls::redirectionsStaySecure_data()
{
    QTest::addColumn<bool>("fromSecure");
    QTest::addColumn<bool>("toSecure");
    QTest::addColumn<bool>("followed");
    QTest::newRow("https to http") << true << false << false;
    QTest::newRow("https to https") << true << true << true;
    QTest::newRow("http to https") << false << true << true;
    QTest::newRow("http to http") << false << false << true;
}

// A request that starts on https is never carried on in clear: a redirection to plain HTTP is
// refused with the message the seller sees, and the plain server is never asked. One that starts
// on plain HTTP follows either way.
void TestTls::redirectionsStaySecure()
{
    QFETCH(bool, fromSecure);
    QFETCH(bool, toSecure);
    QFETCH(bool, followed);
    const QString cert = m_certificates.certFile(QStringLiteral("good"));
    const QString key = m_certificates.keyFile(QStringLiteral("good"));
    const auto serverOf = [&](bool secure) {
        return secure ? std::make_unique<LocalHttpServer>(cert, key) : std::make_unique<LocalHttpServer>();
    };
    const std::unique_ptr<LocalHttpServer> target = serverOf(toSecure);
    const std::unique_ptr<LocalHttpServer> first = serverOf(fromSecure);
    const std::string body = "the bytes of a package";
    std::atomic<int> asked {0};
    target->server().Get(".*", [&](const httplib::Request &, httplib::Response &res) {
        ++asked;
        res.set_content(body, "application/zip");
    });
    first->server().Get(".*", [&](const httplib::Request &req, httplib::Response &res) {
        res.set_redirect(target->url(QString::fromStdString(req.target)).toStdString());
    });
    QVERIFY(target->start() && first->start());

    SecureRefusal refusal = SecureRefusal::None;
    const auto versionFile = FetchLimited(
        first->url(QStringLiteral("/editor/version_user.ini")), QStringLiteral("LmUpdate"), 65536, &refusal);
    QCOMPARE(versionFile.value_or(QByteArray()), followed ? QByteArray::fromStdString(body) : QByteArray());
    QCOMPARE(CurlEasy::RefusalText(refusal), followed ? QString() : CurlEasy::InsecureConnectionText());

    QTemporaryDir work;
    const QString local = work.filePath(QStringLiteral("item.dat"));
    CFileDownloadDlg download(first->url(QStringLiteral("/CommonGetZipDownAction.olm?itemId=1")), local);
    QCOMPARE(download.exec(), int(followed ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(download.GetErrorText(), followed ? QString() : CurlEasy::InsecureConnectionText());
    QCOMPARE(fileBytes(local), followed ? QByteArray::fromStdString(body) : QByteArray());
    QCOMPARE(asked.load(), followed ? 2 : 0);
}

void TestTls::extraAuthorityVouches_data()
{
    QTest::addColumn<QString>("certificate"); // a service certificate, or "unrelated" for one of no authority
    QTest::addColumn<bool>("authoritySet");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("vouched");
    QTest::newRow("its address") << "good" << true << "127.0.0.1" << true;
    QTest::newRow("its name") << "otherhost" << true << "shop.example" << true;
    QTest::newRow("no authority set") << "good" << false << "127.0.0.1" << false;
    QTest::newRow("another address") << "good" << true << "127.0.0.2" << false;
    QTest::newRow("a name for an address") << "good" << true << "localhost" << false;
    QTest::newRow("another name") << "otherhost" << true << "127.0.0.1" << false;
    QTest::newRow("expired") << "expired" << true << "127.0.0.1" << false;
    QTest::newRow("issued by another authority") << "unrelated" << true << "127.0.0.1" << false;
}

// What the embedded browser asks about a certificate it cannot place: only one that the extra
// authority issued, for the host asked for and still valid, is vouched for.
void TestTls::extraAuthorityVouches()
{
    QFETCH(QString, certificate);
    QFETCH(bool, authoritySet);
    QFETCH(QString, host);
    QFETCH(bool, vouched);
    if (!authoritySet)
        CurlEasy::SetExtraCaFile(QString());
    const QString file = certificate == QStringLiteral("unrelated") ? QStringLiteral(LUMETRA_FIXTURES "/tls/cert.pem")
                                                                    : m_certificates.certFile(certificate);
    const QByteArray der = derOf(file);
    QVERIFY(!der.isEmpty());
    QCOMPARE(ExtraAuthority::Vouches({der}, host), vouched);
}

QTEST_MAIN(TestTls)
#include "tst_tls.moc"

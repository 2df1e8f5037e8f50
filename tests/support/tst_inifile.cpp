/*
 * Checks how CObIniFile reads the WebSite setting from INI files written by the test itself. Rows
 * in webSite_data() give raw file bytes, whether the lookup should succeed and the text expected;
 * webSite() writes the bytes, points the reader at that path and compares both results. The last
 * test covers a path where nothing was written.
 */
#include "support/inifile.h"
#include "testenvironment.h"

#include <QTest>

class TestIniFile final : public QObject
{
    Q_OBJECT

private slots:
    void webSite_data();
    void webSite();
    void missingFileIsAbsent();
};

void TestIniFile::webSite_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("host");

    QTest::newRow("host, port and prefix")
        << QByteArray("[Setup]\nWebSite=shop.example:8080/lm\n") << true << QStringLiteral("shop.example:8080/lm");
    // Found and empty are separate answers: this row expects true with an empty string, the
    // missing key row expects false with one.
    QTest::newRow("empty value is a value") << QByteArray("[Setup]\nWebSite=\n") << true << QString();
    QTest::newRow("names ignore case, blanks trimmed")
        << QByteArray("[ setup ]\r\n website =  h:1 \r\n") << true << QStringLiteral("h:1");
    QTest::newRow("quotes removed") << QByteArray("[Setup]\nWebSite=\"h\"\n") << true << QStringLiteral("h");
    QTest::newRow("last line without break") << QByteArray("[Setup]\nWebSite=h") << true << QStringLiteral("h");
    // INI text is 8-bit, in the Korean code page.
    QTest::newRow("Korean in code page 949") << QByteArray("[Setup]\nWebSite=\xbc\xee\xc7\xce.\xbf\xb9\xbd\xc3:8080\n")
                                             << true << QStringLiteral("쇼핑.예시:8080");
    QTest::newRow("other section") << QByteArray("[Other]\nWebSite=h\n") << false << QString();
    QTest::newRow("missing key") << QByteArray("[Setup]\nHost=h\n") << false << QString();
    QTest::newRow("cut at 2047 characters") << "[Setup]\nWebSite=" + QByteArray(3000, 'a') + "\n"
                                            << true << QString(2047, u'a');
}

void TestIniFile::webSite()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, found);
    QFETCH(QString, host);

    TestEnvironment env;
    CObIniFile ini;
    ini.setPath(env.writeFile(QStringLiteral("program/LmEditor.ini"), contents));
    // Starts non-empty, so rows expecting an empty host prove that GetString clears the caller's
    // string even when it returns false.
    QString result = QStringLiteral("stale");
    QCOMPARE(ini.GetString(result), found);
    QCOMPARE(result, host);
}

void TestIniFile::missingFileIsAbsent()
{
    TestEnvironment env;
    CObIniFile ini;
    ini.setPath(env.path(QStringLiteral("program/LmEditor.ini")));
    QString result;
    QVERIFY(!ini.GetString(result));
    QVERIFY(result.isEmpty());
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

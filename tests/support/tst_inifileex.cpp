/*
 * Pins down the parsing rules of CObIniFileEx, which works on a byte buffer and not on a file.
 * lookUp() parses one buffer per row, asks for a section and key, and compares the optional result
 * with the row's expectation. The remaining tests cover what a single lookup cannot show: repeated
 * section names, state kept between two ParseBuffer calls, and the limit on line length.
 */
#include "support/inifileex.h"

#include <QTest>

class TestIniFileEx final : public QObject
{
    Q_OBJECT

private slots:
    void lookUp_data();
    void lookUp();
    void duplicateSectionsAnswerFromTheFirst();
    void parsesAppendToEarlierSections();
    void overlongLinesAreSkipped();
};

void TestIniFileEx::lookUp_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected"); // null: reported missing

    const QByteArray version = "[LmEditor]\r\nVersion = 1209250 ; build\r\nURL=http://h/u.zip\r\n";
    QTest::newRow("value before a comment")
        << version << QByteArray("LmEditor") << QByteArray("Version") << QByteArray("1209250");
    QTest::newRow("names ignore ascii case")
        << QByteArray("[lmeditor]\nversion=7\n") << QByteArray("LmEditor") << QByteArray("VERSION") << QByteArray("7");
    QTest::newRow("last line without break ignored")
        << QByteArray("[S]\na=1\nb=2") << QByteArray("S") << QByteArray("b") << QByteArray();
    QTest::newRow("line before the unbroken last one")
        << QByteArray("[S]\na=1\nb=2") << QByteArray("S") << QByteArray("a") << QByteArray("1");
    QTest::newRow("carriage returns alone end lines")
        << QByteArray("[S]\ra=1\rb=2\r") << QByteArray("S") << QByteArray("b") << QByteArray("2");
    QTest::newRow("comment inside a value")
        << QByteArray("[S]\nurl=http://h/a;b\n") << QByteArray("S") << QByteArray("url") << QByteArray("http://h/a");
    QTest::newRow("three bytes are enough")
        << QByteArray("[S]\nx=1\n") << QByteArray("S") << QByteArray("x") << QByteArray("1");
    QTest::newRow("empty value skipped") << QByteArray("[S]\nVersion=\n") << QByteArray("S") << QByteArray("Version")
                                         << QByteArray();
    // One equals sign at the very end is tolerated and not made part of the value, so "a=b=" gives
    // "b", whereas "a==b" and "URL=a=b" in the next rows drop the line.
    QTest::newRow("trailing equals allowed")
        << QByteArray("[S]\na=b=\n") << QByteArray("S") << QByteArray("a") << QByteArray("b");
    QTest::newRow("two equals skipped") << QByteArray("[S]\na==b\n") << QByteArray("S") << QByteArray("a")
                                        << QByteArray();
    QTest::newRow("three parts skipped") << QByteArray("[S]\nURL=a=b\n") << QByteArray("S") << QByteArray("URL")
                                         << QByteArray();
    QTest::newRow("empty key allowed") << QByteArray("[S]\n =abc\n") << QByteArray("S") << QByteArray("")
                                       << QByteArray("abc");
    QTest::newRow("pairs before any section dropped")
        << QByteArray("a=1\n[S]\nb=2\n") << QByteArray("S") << QByteArray("a") << QByteArray();
    QTest::newRow("blanks inside brackets trimmed")
        << QByteArray("[ LmEditor ]\nk=v\n") << QByteArray("LmEditor") << QByteArray("k") << QByteArray("v");
    // The broken header leaves A current, so k lands in A; the next row checks the same buffer
    // from the other side.
    QTest::newRow("open bracket without close opens nothing")
        << QByteArray("[A]\n[Setup\nk=v\n") << QByteArray("A") << QByteArray("k") << QByteArray("v");
    QTest::newRow("unclosed header is no section")
        << QByteArray("[A]\n[Setup\nk=v\n") << QByteArray("Setup") << QByteArray("k") << QByteArray();
    // The length is explicit because building from the pointer alone would stop at the zero byte:
    // 4 + 4 + 1 + 4 = 13 bytes.
    QTest::newRow("text after a zero byte ignored")
        << QByteArray("[S]\na=1\n\0b=2\n", 13) << QByteArray("S") << QByteArray("b") << QByteArray();
    // 0xC0 and 0xE0 differ by 0x20, just as "A" and "a" do, so a Latin-1 case fold would wrongly
    // match them.
    QTest::newRow("only ascii letters fold")
        << QByteArray("[S]\n\xC0=1\n") << QByteArray("S") << QByteArray("\xE0") << QByteArray();
}

void TestIniFileEx::lookUp()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);

    CObIniFileEx ini;
    ini.ParseBuffer(buffer);
    const auto value = ini.GetValue(section, key);
    // Relies on QByteArray() being null while QByteArray("") is not: only the former stands for a
    // value reported missing.
    QCOMPARE(value.has_value(), !expected.isNull());
    if (value)
        QCOMPARE(*value, expected);
}

// Section names ignore case here too, so [S] and [s] share a name, yet they are stored as two
// entries and not merged.
void TestIniFileEx::duplicateSectionsAnswerFromTheFirst()
{
    CObIniFileEx ini;
    ini.ParseBuffer("[S]\na=1\n[s]\na=2\nb=3\n");
    QCOMPARE(ini.GetValue("S", "a"), QByteArray("1"));
    QVERIFY(!ini.GetValue("S", "b")); // only the first section of a name is searched
    QCOMPARE(ini.sections().size(), 2);
}

void TestIniFileEx::parsesAppendToEarlierSections()
{
    CObIniFileEx ini;
    ini.ParseBuffer("[S]\na=1\n");
    ini.ParseBuffer("b=2\n"); // no header: goes to the section still current
    QCOMPARE(ini.GetValue("S", "b"), QByteArray("2"));
}

void TestIniFileEx::overlongLinesAreSkipped()
{
    const QByteArray fits = "k=" + QByteArray(1020, 'v') + "\n"; // 1023 bytes with its line feed
    // One byte over the limit: 2 + 1021 + 1 = 1024 with its line feed. The line is dropped whole,
    // not shortened, and the m=1 after it must still be parsed.
    const QByteArray tooLong = "l=" + QByteArray(1021, 'v') + "\n";
    CObIniFileEx ini;
    ini.ParseBuffer("[S]\n" + fits + tooLong + "m=1\n");
    QCOMPARE(ini.GetValue("S", "k")->size(), 1020);
    QVERIFY(!ini.GetValue("S", "l"));
    QCOMPARE(ini.GetValue("S", "m"), QByteArray("1"));
}

QTEST_APPLESS_MAIN(TestIniFileEx)
#include "tst_inifileex.moc"

/*
 * Converts texts to the user's code page and back, row by row, with the bytes expected for code
 * page 949.
 */
#include "support/textcodec.h"

#include <QTest>

class TestTextCodec final : public QObject
{
    Q_OBJECT

private slots:
    void userCodePage_data();
    void userCodePage();
};

void TestTextCodec::userCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // A column of its own because conversion can lose characters, and then the text read back is
    // not the original.
    QTest::addColumn<QString>("readBack");

    QTest::newRow("ascii unchanged") << QStringLiteral("?userid=a&passwd=b") << QByteArray("?userid=a&passwd=b")
                                     << QStringLiteral("?userid=a&passwd=b");
    QTest::newRow("hangul in code page 949")
        << QStringLiteral("한글") << QByteArray("\xC7\xD1\xB1\xDB") << QStringLiteral("한글");
    // The second byte, 0x63, is also ASCII 'c', so bytes must be decoded in pairs.
    QTest::newRow("extended hangul syllable") << QStringLiteral("똠") << QByteArray("\x8C\x63") << QStringLiteral("똠");
    // The emoji takes two UTF-16 units but becomes a single question mark.
    QTest::newRow("unmappable becomes ?") << QStringLiteral("a😀b") << QByteArray("a?b") << QStringLiteral("a?b");
    QTest::newRow("empty") << QString() << QByteArray() << QString();
}

void TestTextCodec::userCodePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);

    QCOMPARE(TextCodec::toUserCodePage(text), bytes);
    QCOMPARE(TextCodec::fromUserCodePage(bytes), readBack);
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"

/*
 * Checks that the font faces named in KoreanFonts end up on families that can show Hangul. The
 * substitutions are installed once, before the first row asks for a font.
 */
#include "support/koreanfonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace KoreanFonts;

class TestKoreanFonts final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namedFacesShowHangul_data();
    void namedFacesShowHangul();
};

void TestKoreanFonts::initTestCase()
{
    installSubstitutes();
}

void TestKoreanFonts::namedFacesShowHangul_data()
{
    QTest::addColumn<QString>("face");
    for (QStringView face : {kGulim, kGulimChe, kDotum, kDotumAsListed, kMalgunGothic, kShellDialog, kBatang, kGungsuh})
        QTest::newRow(face.toUtf8().constData()) << face.toString();
}

void TestKoreanFonts::namedFacesShowHangul()
{
    QFETCH(QString, face);
    QVERIFY(!substitutesFor(face).isEmpty());
    const QFont font(face, 10);
    // The family really matched, which can differ from the face requested; the writing systems
    // have to be looked up under this name.
    const QString resolved = QFontInfo(font).family();
    QVERIFY2(QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Korean), qPrintable(resolved));
    QVERIFY(QFontMetrics(font).inFont(QChar(u'한')));
}

QTEST_MAIN(TestKoreanFonts)
#include "tst_koreanfonts.moc"

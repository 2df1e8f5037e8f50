/*
 * Checks CLmReg, the settings store, against a real settings file. Each test makes its own
 * TestEnvironment before any store, then opens a key, writes through the store and reads back,
 * from the same store, from a second one or from the raw bytes on disk. Reads give an optional, so
 * an absent value differs from an empty text or a zero. A key must be open before values can be
 * read or written. One test starts two helper processes so that the file is written from several
 * programs at once.
 */
#include "support/lmreg.h"
#include "support/settingsfile.h"
#include "testenvironment.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <clocale>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so callers must
// rule out emptiness before they conclude anything from what the bytes lack.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsStore final : public QObject
{
    Q_OBJECT

private slots:
    void calibrationNeedsBothValuesAboveZero_data();
    void calibrationNeedsBothValuesAboveZero();
    void calibrationIsWrittenWithAPointInAnyLocale();
    void monitorCalibrationsLiveBesideTheSharedPair();
    void textsAreCutAt512Characters();
    void numbersRoundTrip();
    void passwordIsNeverStoredInClear();
    void passwordThatCannotBeUnprotectedIsAbsent();
    void saveOptionsKeyIsNeverCreated();
    void closedKeyReadsNothingAndWritesFail();
    void programsWritingAtOnceKeepEachOthersValues();
    void damagedFileIsKeptAsideAndDefaultsServe();
};

void TestSettingsStore::calibrationNeedsBothValuesAboveZero_data()
{
    // QString() is null and skips the write altogether; an empty but non-null text would be
    // written as a value.
    QTest::addColumn<QString>("x"); // null: not written
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("expectedX");

    QTest::newRow("both") << QStringLiteral("3.779528") << QStringLiteral("3.800000") << true << 3.779528;
    QTest::newRow("y absent") << QStringLiteral("3.779528") << QString() << false << 0.0;
    QTest::newRow("x negative") << QStringLiteral("-1.0") << QStringLiteral("3.8") << false << 0.0;
    QTest::newRow("y zero") << QStringLiteral("3.7") << QStringLiteral("0.000000") << false << 0.0;
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("3.8") << false << 0.0;
}

void TestSettingsStore::calibrationNeedsBothValuesAboveZero()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, calibrated);
    QFETCH(double, expectedX);

    TestEnvironment env;
    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    if (!x.isNull())
        QVERIFY(reg.WriteString(QStringLiteral("PixelPerMilliX"), x));
    if (!y.isNull())
        QVERIFY(reg.WriteString(QStringLiteral("PixelPerMilliY"), y));

    // No row expects -5, so these start values prove that ReadPixelPerMilli sets its outputs even
    // when it returns false. In the row "y absent" the stored x is good, yet x must come back as
    // 0: half a pair is never handed out.
    double readX = -5;
    double readY = -5;
    QCOMPARE(reg.ReadPixelPerMilli(readX, readY), calibrated);
    QCOMPARE(readX, expectedX);
    if (!calibrated)
        QCOMPARE(readY, 0.0);
}

// German writes a comma as the decimal sign, which would break the stored text for a reader under
// another locale. Six decimals are kept, so 3.6136934 is stored as 3.613693 and the read is
// compared with the rounded number.
void TestSettingsStore::calibrationIsWrittenWithAPointInAnyLocale()
{
    TestEnvironment env;
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault changes it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; QLocale's default is set either way

    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    QVERIFY(reg.WritePixelPerMilli(3.6136934, 4.946276));
    QCOMPARE(reg.ReadString(QStringLiteral("PixelPerMilliX")).value_or(QString()), QStringLiteral("3.613693"));
    QCOMPARE(reg.ReadString(QStringLiteral("PixelPerMilliY")).value_or(QString()), QStringLiteral("4.946276"));
    double x = 0;
    double y = 0;
    QVERIFY(reg.ReadPixelPerMilli(x, y));
    QCOMPARE(x, 3.613693);
    QCOMPARE(y, 4.946276);

    // Both locale settings belong to the whole process and would otherwise reach the tests that
    // run after this one.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
}

// Each monitor has its own value, named PixelPerMilli[monitor], holding x and y as one text with a
// space between them. The monitor's name may itself contain spaces and slashes.
void TestSettingsStore::monitorCalibrationsLiveBesideTheSharedPair()
{
    TestEnvironment env;
    {
        CLmReg writer;
        QVERIFY(writer.OpenAppKey());
        QVERIFY(writer.WritePixelPerMilli(4, 4));
        QVERIFY(writer.WriteMonitorPixelPerMilli(QStringLiteral("DP-1@2032x1524"), 4, 4.25));
        QVERIFY(writer.WriteMonitorPixelPerMilli(QStringLiteral("MAK/View 27/S1"), 8.5, 8));
        QVERIFY(writer.WriteMonitorPixelPerMilli(QStringLiteral("DP-1@2032x1524"), 4.5, 4.25)); // replaced
        // What no calibration is: left out.
        QVERIFY(writer.WriteString(QStringLiteral("PixelPerMilli[HDMI-1@1920x1080]"), QStringLiteral("3.6")));
        // One number alone and an x of zero both fail the rule of two values above zero, so
        // neither HDMI name may turn up among the keys below.
        QVERIFY(writer.WriteString(QStringLiteral("PixelPerMilli[HDMI-2@1920x1080]"), QStringLiteral("0 3.6")));
    }
    CLmReg reader;
    QVERIFY(reader.OpenAppKey());
    // QMap sorts its keys, so the comparison does not depend on the order in which the store lists
    // the monitors.
    QMap<QString, QPair<double, double>> read;
    for (const CLmReg::MonitorPixelPerMilli &monitor : reader.ReadMonitorPixelPerMilli())
        read.insert(monitor.monitor, {monitor.x, monitor.y});
    QCOMPARE(read.keys(), QStringList({QStringLiteral("DP-1@2032x1524"), QStringLiteral("MAK/View 27/S1")}));
    // Pairs are compared exactly, without the tolerance QCOMPARE gives single doubles. That works
    // because 4.5, 4.25 and 8.5 are exact in binary and survive six decimals.
    QCOMPARE(read.value(QStringLiteral("DP-1@2032x1524")), qMakePair(4.5, 4.25));
    QCOMPARE(read.value(QStringLiteral("MAK/View 27/S1")), qMakePair(8.5, 8.0));
    QCOMPARE(reader.ReadString(QStringLiteral("PixelPerMilli[MAK/View 27/S1]")), QStringLiteral("8.500000 8.000000"));
    // Readers of the pair alone still find it as it was.
    double x = 0;
    double y = 0;
    QVERIFY(reader.ReadPixelPerMilli(x, y));
    QCOMPARE(x, 4.0);
}

void TestSettingsStore::textsAreCutAt512Characters()
{
    TestEnvironment env;
    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    // The limit counts characters, not bytes: 512 of these syllables take 1536 bytes in UTF-8.
    QVERIFY(reg.WriteString(QStringLiteral("UserID"), QString(600, u'가')));
    QCOMPARE(reg.ReadString(QStringLiteral("userid")), QString(512, u'가')); // names ignore case
    // A null character ends the text: five characters go in and only the two before it come back.
    QVERIFY(reg.WriteString(QStringLiteral("UserID"), QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")));
    QCOMPARE(reg.ReadString(QStringLiteral("UserID")), QStringLiteral("ab"));
    QVERIFY(!reg.ReadString(QStringLiteral("Missing")));
}

void TestSettingsStore::numbersRoundTrip()
{
    TestEnvironment env;
    {
        CLmReg writer;
        QVERIFY(writer.OpenAppKey());
        // The -1 below shows that the sign survives storage; the 24 is an ordinary positive
        // number.
        QVERIFY(writer.WriteNumber(QStringLiteral("MonitorInch"), 24));
        QVERIFY(writer.WriteNumber(QStringLiteral("PublicType"), -1));
    }
    CLmReg reader; // a second store sees what the first wrote, as the updater and the editor do
    QVERIFY(reader.OpenAppKey());
    QCOMPARE(reader.ReadNumber(QStringLiteral("MonitorInch")), 24);
    QCOMPARE(reader.ReadNumber(QStringLiteral("PublicType")), -1);
    QVERIFY(!reader.ReadNumber(QStringLiteral("Missing")));
}

void TestSettingsStore::passwordIsNeverStoredInClear()
{
    TestEnvironment env;
    // Mixed on purpose: the ASCII half is searched for by itself below, since it would still be
    // readable if the Hangul half were stored escaped.
    const QString password = QStringLiteral("s3cret-비밀번호");
    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    QVERIFY(reg.WriteProtectedString(QStringLiteral("UserPW"), password));
    QCOMPARE(reg.ReadProtectedString(QStringLiteral("UserPW")), password);

    for (const QString &path : {SettingsFile::path(), SettingsFile::secretPath()}) {
        const QByteArray bytes = fileBytes(path);
        // A missing file reads as empty and would pass the searches below without having been
        // examined.
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(password.toUtf8()));
        QVERIFY(!bytes.contains("s3cret"));
        // The mask keeps the read bits of group and others; an empty result means that neither is
        // set, for the settings and the secret alike.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    // An empty password is a stored value: an absent one would be an empty optional, which does
    // not equal QString().
    QVERIFY(reg.WriteProtectedString(QStringLiteral("UserPW"), QString()));
    QCOMPARE(reg.ReadProtectedString(QStringLiteral("UserPW")), QString());
}

void TestSettingsStore::passwordThatCannotBeUnprotectedIsAbsent()
{
    TestEnvironment env;
    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    QVERIFY(reg.WriteProtectedString(QStringLiteral("UserPW"), QStringLiteral("pw")));

    // The protected value stays in the settings file and the store stays open, so this also shows
    // that no key remembered from the write is used for the read.
    QFile::remove(SettingsFile::secretPath()); // another user's or a lost key
    QVERIFY(!reg.ReadProtectedString(QStringLiteral("UserPW")));

    // Replaces the protected value with ordinary text under the same name, which must not be
    // returned as if it were the password.
    QVERIFY(reg.WriteString(QStringLiteral("UserPW"), QStringLiteral("plain text"))); // wrong type
    QVERIFY(!reg.ReadProtectedString(QStringLiteral("UserPW")));
}

void TestSettingsStore::saveOptionsKeyIsNeverCreated()
{
    TestEnvironment env;
    CLmReg reg;
    QVERIFY(!reg.OpenSaveOptionsKey());
    // Looks at the file's content, because a refused open could still have left an empty key
    // behind.
    QVERIFY(!SettingsFile::load().contains(CLmReg::SaveOptionsKeyPath()));

    CObRegConfig creator;
    // The second argument asks for the key to be created if it is absent; with false, OpenKey
    // fails on an unknown key, as the closed key test shows.
    QVERIFY(creator.OpenKey(CLmReg::SaveOptionsKeyPath(), true));
    QVERIFY(reg.OpenSaveOptionsKey()); // exists now, even without values
    QVERIFY(!reg.ReadNumber(QStringLiteral("PublicType")));
}

void TestSettingsStore::closedKeyReadsNothingAndWritesFail()
{
    TestEnvironment env;
    CLmReg reg;
    // No key has been opened yet, so the write is refused rather than put under some default key.
    QVERIFY(!reg.WriteString(QStringLiteral("UserID"), QStringLiteral("a")));
    QVERIFY(reg.OpenAppKey());
    QVERIFY(reg.WriteString(QStringLiteral("UserID"), QStringLiteral("a")));
    reg.Close();
    reg.Close(); // twice is harmless
    QVERIFY(!reg.ReadString(QStringLiteral("UserID")));
    // A failed open leaves the store closed, so later reads and writes are refused too.
    QVERIFY(!reg.OpenKey(QStringLiteral("SOFTWARE\\Nobody"), false));
    QVERIFY(!reg.IsOpen());
}

// The editor, a second editor and the updater may write at the same moment; each change is made
// on the file as it is then, so none of them drops what another wrote.
void TestSettingsStore::programsWritingAtOnceKeepEachOthersValues()
{
    // Made before the writers start, since they must write to the same file that reg reads below.
    TestEnvironment env;
    constexpr int kEach = 40;
    QProcess first;
    QProcess second;
    // Each writer gets a prefix and a count. The first is expected to leave A0 to A39 and the
    // second B0 to B39, each holding its own index.
    first.start(QStringLiteral(SETTINGS_WRITER), {QStringLiteral("A"), QString::number(kEach)});
    second.start(QStringLiteral(SETTINGS_WRITER), {QStringLiteral("B"), QString::number(kEach)});
    // Waiting begins only once both have been started; waiting for the first before starting the
    // second would run them in turn, and their writes would never overlap.
    for (QProcess *writer : {&first, &second}) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitCode(), 0);
    }
    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    // If one program had saved over the other's change, that number would be an empty optional
    // here, which equals no index, not even 0.
    for (int i = 0; i < kEach; ++i) {
        QCOMPARE(reg.ReadNumber(QStringLiteral("A%1").arg(i)), i);
        QCOMPARE(reg.ReadNumber(QStringLiteral("B%1").arg(i)), i);
    }
}

void TestSettingsStore::damagedFileIsKeptAsideAndDefaultsServe()
{
    TestEnvironment env;
    // Cut off inside a string with both objects still open, so it is not valid JSON. Four
    // backslashes here make two in the file, which JSON reads as one.
    const QByteArray damaged = "{\"SOFTWARE\\\\Corvane\\\\LmEditor\": {\"UserID\": \"a";
    env.writeFile(QStringLiteral("config/lumetra/settings.json"), damaged);
    // Confirms that the damaged bytes lie where the store looks for its file.
    QCOMPARE(SettingsFile::path(), env.path(QStringLiteral("config/lumetra/settings.json")));

    CLmReg reg;
    QVERIFY(reg.OpenAppKey());
    QVERIFY(!reg.ReadString(QStringLiteral("UserID")));
    // The copy must match byte for byte, so that nothing the user had is lost once the write below
    // makes a new settings file.
    QCOMPARE(fileBytes(SettingsFile::path() + QStringLiteral(".damaged")), damaged);
    QVERIFY(reg.WriteString(QStringLiteral("UserID"), QStringLiteral("seller")));
    QCOMPARE(reg.ReadString(QStringLiteral("UserID")), QStringLiteral("seller"));
}

// A core application without a GUI is enough. The .moc is included because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

#include "canvas/decodeahead.h"
#include "photos.h"
#include "support/imageservices.h"
#include "support/picturepyramid.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

// The neighbours of the photograph on the canvas, decoded ahead on a thread of their own: what is
// taken must be what decoding the file now would give, and only what was asked for last is held.
class TestDecodeAhead final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void takesWhatTheFileDecodesTo();
    void holdsOnlyWhatWasAskedForLast_data();
    void holdsOnlyWhatWasAskedForLast();
    void aFileChangedSinceItsDecodeIsNotTaken();
    void anUnreadableFileGivesNothing();

private:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

void TestDecodeAhead::initTestCase()
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        QVERIFY(WritePhoto(path(name), 301, 200)); // an odd width: the halved copy cuts a column
    // The budget reads only the header: a small JPEG whose frame header claims 30000 x 30000.
    QByteArray huge;
    QBuffer buffer(&huge);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && MakePhoto(16, 16).save(&buffer, "JPEG"));
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    QVERIFY(frame > 0);
    huge.replace(frame + 5, 4, QByteArray("\x75\x30\x75\x30", 4)); // height, width
    QFile file(path("huge.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(huge) == huge.size());
    file.close();
    QCOMPARE(QImageReader(path("huge.jpg")).size(), QSize(30000, 30000));
}

void TestDecodeAhead::takesWhatTheFileDecodesTo()
{
    CDecodeAhead ahead;
    ahead.Request({path("a.jpg"), path("b.jpg")});
    const std::optional<DecodedPhoto> photo = CDecodeAhead::Fresh(ahead.Take(path("b.jpg")));
    QVERIFY(photo);
    QCOMPARE(photo->path, path("b.jpg"));
    const std::optional<QImage> decoded = ImageServices::loadPhoto(path("b.jpg"));
    QVERIFY(decoded);
    QCOMPARE(photo->picture, *decoded);
    QCOMPARE(photo->half, CPicturePyramid::Halve(*decoded));
    // Taken once: the memory goes with it.
    QVERIFY(!CDecodeAhead::Fresh(ahead.Take(path("b.jpg"))));
    QVERIFY(CDecodeAhead::Fresh(ahead.Take(path("a.jpg"))));
}

void TestDecodeAhead::holdsOnlyWhatWasAskedForLast_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("asked again") << QStringList {"a.jpg", "b.jpg"} << QStringList {"b.jpg", "c.jpg"}
                                 << QStringList {"b.jpg", "c.jpg"} << false;
    QTest::newRow("more than two") << QStringList {} << QStringList {"a.jpg", "b.jpg", "c.jpg"}
                                   << QStringList {"a.jpg", "b.jpg"} << false;
    QTest::newRow("no neighbour before the first")
        << QStringList {} << QStringList {"a.jpg", ""} << QStringList {"a.jpg"} << false;
    // The next photograph alone is larger than the memory there is for decoding ahead: neither it
    // nor the one after it is decoded.
    QTest::newRow("beyond the memory budget")
        << QStringList {} << QStringList {"huge.jpg", "a.jpg"} << QStringList {} << false;
    QTest::newRow("product changed") << QStringList {"a.jpg", "b.jpg"} << QStringList {} << QStringList {} << true;
}

void TestDecodeAhead::holdsOnlyWhatWasAskedForLast()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, then);
    QFETCH(QStringList, held);
    QFETCH(bool, cleared);
    const auto paths = [this](const QStringList &names) {
        QStringList found;
        for (const QString &name : names)
            found << (name.isEmpty() ? QString() : m_dir.filePath(name));
        return found;
    };
    CDecodeAhead ahead;
    ahead.Request(paths(first));
    if (cleared)
        ahead.Clear();
    else
        ahead.Request(paths(then));
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "huge.jpg"})
        QCOMPARE(bool(CDecodeAhead::Fresh(ahead.Take(path(name)))), held.contains(QString::fromLatin1(name)));
}

// A working copy saved again after its decode (a change stored on leaving it) must be read anew:
// whatever is taken is what the file holds now.
void TestDecodeAhead::aFileChangedSinceItsDecodeIsNotTaken()
{
    const QString changing = path("changing.jpg");
    QVERIFY(WritePhoto(changing, 300, 200));
    CDecodeAhead ahead;
    ahead.Request({changing});
    QVERIFY(CDecodeAhead::Fresh(ahead.Take(changing))); // unchanged: taken, once decoded
    ahead.Request({changing});
    QTest::qWait(200); // most likely decoded by now, though either way the answer must hold
    const QImage before = MakePhoto(300, 200);
    QImage changed = before.mirrored(true, false);
    QVERIFY(changed.save(changing, "JPEG", 92));
    QFile saved(changing);
    QVERIFY(saved.open(QIODevice::ReadWrite));
    QVERIFY(saved.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    saved.close();
    const std::optional<DecodedPhoto> taken = CDecodeAhead::Fresh(ahead.Take(changing));
    QVERIFY(!taken || taken->picture == ImageServices::loadPhoto(changing).value());
}

void TestDecodeAhead::anUnreadableFileGivesNothing()
{
    const QString damaged = path("damaged.jpg");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8 not a photograph");
    file.close();
    CDecodeAhead ahead;
    ahead.Request({damaged, path("missing.jpg")});
    QVERIFY(!CDecodeAhead::Fresh(ahead.Take(damaged)));
    QVERIFY(!CDecodeAhead::Fresh(ahead.Take(path("missing.jpg"))));
}

QTEST_GUILESS_MAIN(TestDecodeAhead)
#include "tst_decodeahead.moc"

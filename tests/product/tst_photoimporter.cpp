#include "photos.h"
#include "postedcalls.h"
#include "product/openproduct.h"
#include "product/photoimporter.h"
#include "support/backgroundpool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/stat.h>

namespace {

// A photograph whose file is a pipe: its import reads until the test writes the photograph in,
// so every photograph chosen after it is done first, whatever the machine's speed.
class HeldPhoto final
{
public:
    explicit HeldPhoto(const QString &path)
        : m_path(path)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QBuffer buffer(&m_bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(MakePhoto(300, 200).save(&buffer, "jpeg"));
    }
    HeldPhoto(const HeldPhoto &) = delete;
    HeldPhoto &operator=(const HeldPhoto &) = delete;

    // Waits for the import to open the pipe, then lets it read the photograph; once.
    void Release()
    {
        if (std::exchange(m_released, true))
            return;
        QFile pipe(m_path);
        QVERIFY(pipe.open(QIODevice::WriteOnly));
        QCOMPARE(pipe.write(m_bytes), m_bytes.size());
    }

private:
    QString m_path;
    QByteArray m_bytes;
    bool m_released = false;
};

QStringList sourcesOf(const COpenProduct &product)
{
    QStringList sources;
    for (int i = 0; i < product.Images().GetCount(); ++i)
        sources << product.Images().GetAt(i).sourcePath;
    return sources;
}

// Until only the held import is left under way and what the others reported has arrived.
void letTheOthersFinish()
{
    QTRY_COMPARE(BackgroundPool().activeThreadCount(), 1);
    LetPostedCallsArrive();
}

} // namespace

class TestPhotoImporter final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takenOnInTheOrderChosen_data();
    void takenOnInTheOrderChosen();
    void cancelDropsWhatIsNotInTheProduct();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    QString workFolder() const { return path(QStringLiteral("__temp__")); }
    QStringList workingCopies() const { return QDir(workFolder()).entryList(QDir::Files); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPhotoImporter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestPhotoImporter::cleanup()
{
    BackgroundPool().waitForDone();
    m_dir.reset();
}

void TestPhotoImporter::takenOnInTheOrderChosen_data()
{
    QTest::addColumn<QStringList>("chosen"); // the first is held until the others are done
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("refused");

    QTest::newRow("later ones done first") << QStringList {"held/a.jpg", "b.jpg", "c.png", "d.jpg"}
                                           << QStringList {"held/a.jpg", "b.jpg", "c.png", "d.jpg"} << QStringList {};
    // One after the other the first of the name was the one added; so it stays, however quick the
    // later one would be.
    QTest::newRow("a name chosen twice") << QStringList {"held/item.jpg", "other/item.jpg", "c.jpg"}
                                         << QStringList {"held/item.jpg", "c.jpg"} << QStringList {};
    QTest::newRow("refusals in the order chosen")
        << QStringList {"held/a.jpg", "broken.jpg", "b.jpg", "notes.txt"} << QStringList {"held/a.jpg", "b.jpg"}
        << QStringList {"broken.jpg", "notes.txt"};
}

void TestPhotoImporter::takenOnInTheOrderChosen()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, added);
    QFETCH(QStringList, refused);
    HeldPhoto held(path(chosen.first()));
    QStringList paths {path(chosen.first())};
    for (const QString &name : chosen.mid(1)) {
        paths << path(name);
        if (refused.contains(name)) {
            QFile file(paths.last());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
        } else
            QVERIFY(WritePhoto(paths.last(), 320, 240));
    }
    COpenProduct product(workFolder());
    CPhotoImporter importer(product, paths);
    // A test that fails early still lets the import end before the importer waits for it.
    const auto release = qScopeGuard([&held] { held.Release(); });
    QSignalSpy addedAt(&importer, &CPhotoImporter::photographAdded);
    QSignalSpy finished(&importer, &CPhotoImporter::finished);

    letTheOthersFinish();
    QCOMPARE(product.Images().GetCount(), 0);
    QCOMPARE(importer.Settled(), 0);
    held.Release();
    QTRY_COMPARE(finished.count(), 1);

    QStringList expected;
    for (const QString &name : added)
        expected << path(name);
    QCOMPARE(sourcesOf(product), expected);
    for (int i = 0; i < product.Images().GetCount(); ++i) {
        QCOMPARE(addedAt.at(i).at(0).toInt(), i);
        const CImgFile &photo = product.Images().GetAt(i);
        QVERIFY(!photo.thumbnail.isNull());
        QCOMPARE(QImage(photo.workingPath).size(), QSize(photo.imageWidth, photo.imageHeight));
    }
    QCOMPARE(addedAt.count(), added.size());
    QCOMPARE(importer.Settled(), chosen.size());
    QCOMPARE(importer.Refusals().size(), refused.size());
    for (int i = 0; i < refused.size(); ++i)
        QVERIFY2(importer.Refusals().at(i).startsWith(QFileInfo(refused.at(i)).fileName()),
            qPrintable(importer.Refusals().at(i)));
    QCOMPARE(workingCopies().size(), added.size());
}

// The photographs imported behind a held one are not in the product yet: a cancel drops them, and
// the held one once its import ends, with their working copies.
void TestPhotoImporter::cancelDropsWhatIsNotInTheProduct()
{
    const QString first = path(QStringLiteral("first.jpg"));
    QVERIFY(WritePhoto(first, 320, 240));
    COpenProduct product(workFolder());
    QVERIFY(product.AddImageFile(first));

    HeldPhoto held(path(QStringLiteral("held/a.jpg")));
    const QString later = path(QStringLiteral("b.jpg"));
    QVERIFY(WritePhoto(later, 320, 240));
    CPhotoImporter importer(product, {path(QStringLiteral("held/a.jpg")), later});
    const auto release = qScopeGuard([&held] { held.Release(); });
    QSignalSpy finished(&importer, &CPhotoImporter::finished);
    letTheOthersFinish();
    QCOMPARE(workingCopies(), (QStringList {"b.jpg", "first.jpg"}));

    importer.Cancel();
    QVERIFY(importer.IsCancelled());
    QVERIFY(!importer.IsFinished()); // the held import is still under way
    QCOMPARE(workingCopies(), QStringList {"first.jpg"});
    held.Release();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(sourcesOf(product), QStringList {first});
    QCOMPARE(workingCopies(), QStringList {"first.jpg"});
    QVERIFY(importer.Refusals().isEmpty());
}

QTEST_MAIN(TestPhotoImporter)
#include "tst_photoimporter.moc"

/*
 * Drives a COpenProduct through adding, removing, clearing and storing photographs, and checks it
 * from three sides: its getters, the signals it emits and the files on disk. Each test builds its
 * own product on a work folder inside a temporary directory that lives for that test alone. Source
 * photographs are written next to that folder, so a test can tell a source file from its working
 * copy. Signal spies are set up after the preparation steps where a test counts what one call
 * emits.
 */
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "photos.h"
#include "product/edithistory.h"
#include "product/openproduct.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each data row of those with
// a _data partner, so rows share no files.
class TestOpenProduct final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addingMakesAWorkingCopy();
    void aFileNameIsAddedOnce_data();
    void aFileNameIsAddedOnce();
    void refusedPhotographsLeaveNothing_data();
    void refusedPhotographsLeaveNothing();
    void removingTheCurrentPhotographShowsNone();
    void removingAnotherKeepsTheCurrentOne();
    void clearingReturnsToNoProduct();
    void clearingIsObservedOnlyWhole();
    void storingTheCanvasBack();
    void addingFromAPackage();

private:
    QString photo(const QString &relative, QSize size = QSize(320, 240));
    // Gives the path and creates nothing; it depends on m_dir, so it holds only between init and
    // cleanup.
    QString workFolder() const { return m_dir->filePath(QStringLiteral("__temp__")); }
    void addThree(COpenProduct &product);

    // Replaced by init and reset by cleanup; destroying it deletes the directory with its
    // contents. Each product is a local of its test and is gone by then.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOpenProduct::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestOpenProduct::cleanup()
{
    m_dir.reset();
}

// Writes a photograph below the temporary directory and returns its path with native separators. A
// second call with the same relative path writes to the same file.
QString TestOpenProduct::photo(const QString &relative, QSize size)
{
    const QString path = m_dir->filePath(relative);
    // QVERIFY leaves its function with a plain return, which does not compile where a value is
    // returned, so a failure here ends the whole run through qFatal.
    if (!WritePhoto(path, size.width(), size.height()))
        qFatal("cannot write a test photograph");
    return QDir::toNativeSeparators(path);
}

// Leaves one.jpg, two.jpg and three.jpg at indexes 0, 1 and 2; the removal tests rely on that
// order.
void TestOpenProduct::addThree(COpenProduct &product)
{
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg"})
        QVERIFY(product.AddImageFile(photo(QStringLiteral("photos/") + QString::fromLatin1(name))));
}

void TestOpenProduct::addingMakesAWorkingCopy()
{
    COpenProduct product(workFolder());
    QSignalSpy added(&product, &COpenProduct::imageAdded);
    const QString source = photo(QStringLiteral("photos/bag.jpg"), QSize(800, 600));
    QVERIFY(product.AddImageFile(source));
    QCOMPARE(product.Images().GetCount(), 1);
    QVERIFY(product.IsModified());
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toInt(), 0);

    const CImgFile &image = product.Images().GetAt(0);
    // The source path is kept exactly as it was passed in, native separators included.
    QCOMPARE(image.sourcePath, source);
    QCOMPARE(image.fileName, QStringLiteral("bag.jpg"));
    QCOMPARE(image.workingPath, QDir(workFolder()).filePath(QStringLiteral("bag.jpg")));
    QCOMPARE(bytesOf(image.workingPath), bytesOf(source));
    QCOMPARE(QSize(image.imageWidth, image.imageHeight), QSize(800, 600));
    // The thumbnail keeps the 4:3 shape: 800 by 600 scaled to a width of 140 gives 600 * 140 / 800
    // = 105.
    QCOMPARE(image.thumbnail.size(), QSize(140, 105));
    QCOMPARE(product.CurrentImage(), -1); // adding shows nothing by itself
}

void TestOpenProduct::aFileNameIsAddedOnce_data()
{
    QTest::addColumn<QString>("second");

    QTest::newRow("the same file twice") << QStringLiteral("a/item.jpg");
    QTest::newRow("the same name from another folder") << QStringLiteral("b/item.jpg");
}

void TestOpenProduct::aFileNameIsAddedOnce()
{
    QFETCH(QString, second);
    COpenProduct product(workFolder());
    const QString first = photo(QStringLiteral("a/item.jpg"), QSize(300, 200));
    const QString other = photo(second, QSize(200, 300));
    // Read after both photographs are written: in the row with the same file twice, the second
    // write replaces the first at that path, and bytes taken earlier would no longer match the
    // source that is added.
    const QByteArray firstBytes = bytesOf(first);
    QVERIFY(product.AddImageFile(first));
    QVERIFY(!product.AddImageFile(other));
    QCOMPARE(product.Images().GetCount(), 1);
    QCOMPARE(bytesOf(product.Images().GetAt(0).workingPath), firstBytes); // never written over
}

void TestOpenProduct::refusedPhotographsLeaveNothing_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("no folder in the path") << QStringLiteral("bare");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("not a picture") << QStringLiteral("broken");
}

void TestOpenProduct::refusedPhotographsLeaveNothing()
{
    QFETCH(QString, kind);
    COpenProduct product(workFolder());
    QSignalSpy added(&product, &COpenProduct::imageAdded);
    QString path;
    if (kind == QLatin1String("bare"))
        path = QStringLiteral("photo.jpg");
    // Nothing has been written under photos in this test, so the path has a folder part but no
    // file behind it.
    if (kind == QLatin1String("missing"))
        path = m_dir->filePath(QStringLiteral("photos/photo.jpg"));
    if (kind == QLatin1String("broken")) {
        path = m_dir->filePath(QStringLiteral("photo.jpg"));
        // The file object ends with this block, which closes it and flushes the text to disk
        // before the product tries to read it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    QVERIFY(!product.AddImageFile(path));
    QVERIFY(product.Images().IsEmpty());
    QVERIFY(!product.IsModified());
    QCOMPARE(added.count(), 0);
    // Each of the three rows uses the name photo.jpg, so this one check covers them all.
    QVERIFY(!QFile::exists(QDir(workFolder()).filePath(QStringLiteral("photo.jpg"))));
    // A good photograph of the same name is welcome afterwards.
    QVERIFY(product.AddImageFile(photo(QStringLiteral("good/photo.jpg"))));
}

void TestOpenProduct::removingTheCurrentPhotographShowsNone()
{
    COpenProduct product(workFolder());
    addThree(product);
    // Adding marks the product modified; without this reset the later check that removing leaves
    // it unmodified could not pass.
    product.MarkSaved();
    product.SetCurrentImage(1);
    // Copied before the removal, because the entry that holds the path goes away with the
    // photograph.
    const QString working = product.Images().GetAt(1).workingPath;
    QSignalSpy removed(&product, &COpenProduct::imageRemoved);
    QSignalSpy current(&product, &COpenProduct::currentImageChanged);

    product.RemoveImage(1);
    QCOMPARE(product.Images().GetCount(), 2);
    QCOMPARE(product.CurrentImage(), -1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).toInt(), -1); // the canvas empties
    QVERIFY(!QFile::exists(working));
    QVERIFY(!product.IsModified()); // removing does not mark the product
    // The photograph after the removed one moves down, from index 2 to 1.
    QCOMPARE(product.Images().GetAt(1).fileName, QStringLiteral("three.jpg"));
}

void TestOpenProduct::removingAnotherKeepsTheCurrentOne()
{
    COpenProduct product(workFolder());
    addThree(product);
    product.SetCurrentImage(2);
    // The address is compared as well as the index, to show that the current index follows the
    // same object. It moves from 2 to 1 and then to 0 as photographs before it are removed, and
    // the object itself stays where it is in memory.
    const CImgFile *shown = &product.Images().GetAt(2);
    product.RemoveImage(0);
    QCOMPARE(product.CurrentImage(), 1);
    QCOMPARE(&product.Images().GetAt(product.CurrentImage()), shown);

    QSignalSpy removed(&product, &COpenProduct::imageRemoved);
    product.RemoveImage(2); // not below the count: ignored
    product.RemoveImage(-1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(product.Images().GetCount(), 2);
    product.RemoveImage(0); // before the current one
    QCOMPARE(product.CurrentImage(), 0);
    QCOMPARE(&product.Images().GetAt(0), shown);
}

void TestOpenProduct::clearingReturnsToNoProduct()
{
    COpenProduct product(workFolder());
    product.SetState(COpenProduct::OpenedProduct);
    addThree(product);
    product.SetCurrentImage(0);
    // Header and upload answer are filled with values unlike the defaults, so the comparisons with
    // default-made objects below show a real reset.
    product.Header().title = QStringLiteral("가방");
    product.Header().categories.Add({QStringLiteral("가방"), QStringLiteral("패션|가방"), QStringLiteral("11"), 2});
    product.SetUploadAnswer({true, QStringLiteral("p"), QStringLiteral("u"), QStringLiteral("k1"), QStringLiteral("k2"),
        QStringLiteral("k3")});
    QSignalSpy cleared(&product, &COpenProduct::productCleared);

    product.ClearProduct();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(product.GetState(), COpenProduct::NoProduct);
    QCOMPARE(product.CurrentImage(), -1);
    QVERIFY(product.Images().IsEmpty());
    QVERIFY(!product.IsModified());
    QCOMPARE(product.Header(), ProductHeader());
    QCOMPARE(product.GetUploadAnswer(), CUploadAnswer());
    QVERIFY(QDir(workFolder()).isEmpty()); // every working copy went with its photograph
}

// Whatever follows the product (the recovery journal, the window) may ask it anything while it is
// cleared: it sees photographs whole or gone, never one half torn down with its history.
void TestOpenProduct::clearingIsObservedOnlyWhole()
{
    COpenProduct product(workFolder());
    product.SetState(COpenProduct::NewProduct);
    for (int i = 0; i < 20; ++i) {
        QVERIFY(product.AddImageFile(photo(QStringLiteral("photos/%1.jpg").arg(i), QSize(64, 48))));
        product.Measure(i, Measurement::FromPackage(QLineF(0, 0, 40 + i, 0), 10));
        // A QUndoGroup passes on signals from its active stack only. After the loop that is the
        // stack of the last photograph, so tearing down that history can itself make the group
        // signal in the middle of the clearing.
        product.Histories().setActiveStack(&product.Images().GetAt(i).History().Stack());
    }
    int asked = 0;
    // The answers are dropped on purpose: what counts is that each photograph still listed can be
    // asked while a signal is being delivered.
    const auto ask = [&] {
        ++asked;
        product.IsModified();
        for (int i = 0; i < product.Images().GetCount(); ++i)
            product.Images().GetAt(i).HasUnsavedEdits();
    };
    connect(&product, &COpenProduct::changed, this, ask);
    connect(&product.Histories(), &QUndoGroup::indexChanged, this, ask);
    connect(&product.Histories(), &QUndoGroup::cleanChanged, this, ask);

    product.ClearProduct();
    // Guards against an empty success: had no signal arrived, the questions would not have been
    // put at all.
    QVERIFY(asked > 0);
    QVERIFY(product.Images().IsEmpty());
    QVERIFY(!product.IsModified());
}

void TestOpenProduct::storingTheCanvasBack()
{
    COpenProduct product(workFolder());
    CDrMgr canvasList;
    canvasList.AddTail(std::make_unique<CDrComment>());
    // With no current photograph the call succeeds; a null picture means that only the annotations
    // are to be stored.
    QVERIFY(product.StoreCanvas(canvasList, nullptr)); // nothing shown: nothing to store

    addThree(product);
    product.SetCurrentImage(1);
    CImgFile &image = product.Images().GetAt(1);
    // A line is put in beforehand so that storing must replace the list: afterwards it holds one
    // comment, not a line and a comment.
    image.annotations.AddTail(std::make_unique<CDrLine>());
    QVERIFY(product.StoreCanvas(canvasList, nullptr));
    QCOMPARE(image.annotations.GetCount(), 1);
    QCOMPARE(image.annotations.GetAt(0)->GetType(), int(DRT_COMMENT));
    QVERIFY(image.annotations.GetAt(0) != canvasList.GetAt(0)); // copies, not shared objects

    const QImage cropped = MakePhoto(150, 90);
    QVERIFY(product.StoreCanvas(canvasList, &cropped));
    // Reads the working file itself, since the new size of 150 by 90 shows up there and not in the
    // fields of the photograph.
    QImageReader saved(image.workingPath);
    QCOMPARE(saved.format(), QByteArray("jpeg"));
    QCOMPARE(saved.size(), QSize(150, 90));
    QCOMPARE(QSize(image.imageWidth, image.imageHeight), QSize(320, 240)); // kept as added

    // Without its folder the working copy cannot be written, which forces the failure that the
    // next call must report.
    QVERIFY(QDir(workFolder()).removeRecursively());
    QVERIFY(!product.StoreCanvas(canvasList, &cropped)); // the picture could not be saved
}

// A package's photographs come with their working copies made in the work folder; taking them in
// is no change of the product, and a working copy anywhere else is never taken.
void TestOpenProduct::addingFromAPackage()
{
    COpenProduct product(workFolder());
    QSignalSpy added(&product, &COpenProduct::imageAdded);
    // Stands in for a package reader: it writes a photograph at the given place and fills in the
    // working path alone. Ownership passes to the product with the returned pointer.
    const auto read = [&](const QString &path) {
        auto image = std::make_unique<CImgFile>();
        image->workingPath = photo(path);
        return image;
    };
    QVERIFY(product.AddPackageImage(read(QStringLiteral("__temp__/P1_0001.lmi"))));
    QCOMPARE(added.count(), 1);
    const CImgFile &image = product.Images().GetAt(0);
    // The reader set no size, so these numbers, the default size of photo(), were filled in while
    // the photograph was taken in.
    QCOMPARE(QSize(image.imageWidth, image.imageHeight), QSize(320, 240));
    QVERIFY(!image.thumbnail.isNull());
    QVERIFY(!product.IsModified());

    // This folder lies beside the work folder, so the photograph is refused and the count stays at
    // one.
    QVERIFY(!product.AddPackageImage(read(QStringLiteral("__down__/P1_0002.lmi"))));
    QCOMPARE(product.Images().GetCount(), 1);
    // A recovered photograph is taken in from the work folder too, but unlike one from a package
    // it marks the product modified.
    QVERIFY(product.AddRecoveredImage(read(QStringLiteral("__temp__/P1_0003.lmi"))));
    QVERIFY(product.IsModified());
}

QTEST_MAIN(TestOpenProduct)
#include "tst_openproduct.moc"

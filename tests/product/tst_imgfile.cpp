/*
 * Checks the record kept for one product photograph, the array that owns such records, the product
 * header and the emptying of work folders. Tests of a record set its working path or its measuring
 * line, call one operation and compare the fields it leaves, on refused input as well as good.
 * Table-driven tests take their rows from the slot of the same name ending in _data, which Qt Test
 * runs first, and the body then runs once for each row. Records are built afresh in each run, so
 * the tests share only the temporary folder, where the names of their files must not collide.
 */
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "measuring.h"
#include "photos.h"
#include "product/imgfile.h"
#include "product/imgfilearray.h"
#include "product/productheader.h"
#include "product/workfolder.h"
#include "service/xmldocument.h"
#include "support/imageservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ownership goes to the caller, which hands the record on to an array; the name alone tells the
// records apart afterwards.
std::unique_ptr<CImgFile> namedImage(const QString &name)
{
    auto image = std::make_unique<CImgFile>();
    image->fileName = name;
    return image;
}

// Reads the file names in array order, so that one comparison checks both which records are left
// and their sequence.
QStringList names(const CImgFileArray &array)
{
    QStringList result;
    for (int i = 0; i < array.GetCount(); ++i)
        result << array.GetAt(i).fileName;
    return result;
}

} // namespace

class TestImgFile final : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailFitsTheBox_data();
    void thumbnailFitsTheBox();
    void reducedDecodingGivesTheSameThumbnail();
    void failedThumbnailLeavesNone();
    void resetEmptiesTheRecord();
    void readItemXml_data();
    void readItemXml();
    void confirmedMeasurement_data();
    void confirmedMeasurement();
    void cropCarriesTheMeasuringLine_data();
    void cropCarriesTheMeasuringLine();
    void emptyingTheWorkFolders();
    void arrayReordersByPermutationOnly_data();
    void arrayReordersByPermutationOnly();
    void arrayHandsRemovedRecordsBack();
    void headerCopiesAreDeepAndClearEmptiesAll();

private:
    // One folder serves all the tests and goes, with its contents, when the test object is
    // destroyed. A file written by one test is still there for the next, so "missing.jpg" and
    // "missing" must stay names that no test creates.
    QTemporaryDir m_dir;
};

void TestImgFile::thumbnailFitsTheBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("thumbnail");

    // The longer side becomes 140 and the other follows in proportion: 1600x1200 gives 140 by 1200
    // * 140 / 1600 = 105.
    QTest::newRow("landscape JPEG") << QStringLiteral("wide.jpg") << QSize(1600, 1200) << QSize(140, 105);
    // The short side is cut down to a whole pixel, not rounded: 480 * 140 / 1440 is 46.67 and 46
    // is expected.
    QTest::newRow("portrait PNG") << QStringLiteral("tall.png") << QSize(480, 1440) << QSize(46, 140);
    QTest::newRow("square JPEG") << QStringLiteral("square.jpg") << QSize(700, 700) << QSize(140, 140);
    // A picture smaller than the box is scaled up to it, here by 1.4.
    QTest::newRow("small BMP, enlarged") << QStringLiteral("small.bmp") << QSize(100, 50) << QSize(140, 70);
    // Twice the box is 280, so at 279 halving the picture would already fall below 140 pixels. The
    // height, 200 * 140 / 279 = 100.36, is cut to 100.
    QTest::newRow("JPEG just under twice the box") << QStringLiteral("near.jpg") << QSize(279, 200) << QSize(140, 100);
}

void TestImgFile::thumbnailFitsTheBox()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, thumbnail);
    CImgFile image;
    image.workingPath = m_dir.filePath(name);
    QVERIFY(WritePhoto(image.workingPath, size.width(), size.height()));
    QVERIFY(image.MakeThumbnail());
    QCOMPARE(QSize(image.imageWidth, image.imageHeight), size); // the full picture's size
    QCOMPARE(image.thumbnail.size(), thumbnail);
    // JPEG, PNG and BMP sources must all end in the one pixel format.
    QCOMPARE(image.thumbnail.format(), ImageServices::kPhotoFormat);
}

// Compares the thumbnail of a 12-megapixel JPEG with one made the long way, by decoding the whole
// picture and fitting it into the same box.
void TestImgFile::reducedDecodingGivesTheSameThumbnail()
{
    const QString path = m_dir.filePath(QStringLiteral("reduced.jpg"));
    QVERIFY(WritePhoto(path, 4000, 3000));
    CImgFile image;
    image.workingPath = path;
    QVERIFY(image.MakeThumbnail());
    const QImage full = ImageServices::fitIntoBox(*ImageServices::loadPhoto(path), CImgFile::kThumbnailBox);
    QCOMPARE(image.thumbnail.size(), full.size());
    // Two ways of scaling do not give identical pixels, so the mean difference is limited instead
    // of asking for equality. The sizes are compared first, as the pixels can only be matched
    // between pictures of one size.
    QVERIFY2(MeanDifference(image.thumbnail, full) < 2.0, "the reduced decode drifts from a full decode");
}

// The same record first gets a good thumbnail, so that the failure after it has something to
// clear: a picture left over from the earlier file would be shown for the wrong photograph.
void TestImgFile::failedThumbnailLeavesNone()
{
    CImgFile image;
    image.workingPath = m_dir.filePath(QStringLiteral("first.jpg"));
    QVERIFY(WritePhoto(image.workingPath, 300, 200));
    QVERIFY(image.MakeThumbnail());
    QVERIFY(!image.thumbnail.isNull());

    QFile broken(m_dir.filePath(QStringLiteral("broken.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The first three bytes are those a JPEG starts with, so the file can pass for one by its
    // signature and fails only when it is decoded.
    broken.write("\xFF\xD8\xFF not a picture");
    // Closing writes out what is buffered; the bytes have to be on disk before the record reads
    // the file by its path.
    broken.close();
    image.workingPath = broken.fileName();
    QVERIFY(!image.MakeThumbnail());
    QVERIFY(image.thumbnail.isNull());
    image.workingPath = m_dir.filePath(QStringLiteral("missing.jpg"));
    QVERIFY(!image.MakeThumbnail());
}

void TestImgFile::resetEmptiesTheRecord()
{
    CImgFile image;
    image.sourcePath = image.workingPath = image.fileName = QStringLiteral("x");
    image.thumbnail = QImage(10, 10, QImage::Format_RGB32);
    image.imageWidth = image.imageHeight = 10;
    // Measured in inches, so that the unit too has to return to its default for the comparison
    // with an empty Measurement to hold.
    QVERIFY(MeasureLine(image, QLineF(0, 0, 5, 5), 2, TrueSize::LengthUnit::Inches));
    image.annotations.AddTail(std::make_unique<CDrComment>());
    image.annotations.AddTail(std::make_unique<CDrLine>());
    image.Reset();
    QVERIFY(image.sourcePath.isEmpty() && image.workingPath.isEmpty() && image.fileName.isEmpty());
    QVERIFY(image.thumbnail.isNull());
    QCOMPARE(image.annotations.GetCount(), 0);
    QVERIFY(!image.IsMeasured());
    // A record with no thumbnail measures 0x0, which differs from a default QSize, whose sides are
    // -1.
    QCOMPARE(image.Measure().size, QSize(0, 0));
    QCOMPARE(image.measurement, Measurement());
}

void TestImgFile::readItemXml_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("lengthMm");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<int>("annotations");

    // The line spans 300 by 400 pixels, so it is 500 long; over 250 mm that makes 2 pixels per
    // millimetre.
    const QString measured = QStringLiteral(
        "<item><type>1</type><x1>100.000</x1><y1>100.000</y1><x2>400.000</x2><y2>500.000</y2>"
        "<length>250.000</length><resize_list><resize no=\"1\" scale=\"0.5000\"/></resize_list>"
        "<comment><list><item><x>1</x><y>2</y><text><![CDATA[메모]]></text></item></list></comment></item>");
    QTest::newRow("measured, with a comment") << measured << true << 250.0 << 2.0 << 1;
    QTest::newRow("unmeasured") << QStringLiteral("<item><type>0</type><x1>0.000</x1><y1>0.000</y1><x2>0.000</x2>"
                                                  "<y2>0.000</y2><length>0.000</length><resize_list/></item>")
                                << true << 0.0 << 0.0 << 0;
    // An item without its length or its type is refused as a whole. The zeros in these two rows
    // only fill the columns, since the test stops once the refusal is confirmed.
    QTest::newRow("length missing") << QStringLiteral("<item><type>1</type><x1>1</x1><y1>1</y1><x2>5</x2><y2>4</y2>"
                                                      "</item>")
                                    << false << 0.0 << 0.0 << 0;
    QTest::newRow("type missing") << QStringLiteral("<item><x1>1</x1><y1>1</y1><x2>5</x2><y2>4</y2>"
                                                    "<length>5</length></item>")
                                  << false << 0.0 << 0.0 << 0;
}

void TestImgFile::readItemXml()
{
    QFETCH(QString, item);
    QFETCH(bool, read);
    QFETCH(double, lengthMm);
    QFETCH(double, pixelsPerMm);
    QFETCH(int, annotations);
    NvXml::CXmlDocument document;
    QVERIFY(document.LoadXml(item));
    CImgFile image;
    // The record starts out measured, so reading has to replace the old line, length and unit. In
    // the "unmeasured" row it must end with no measurement, not with the 2 inches set here.
    QVERIFY(MeasureLine(image, QLineF(0, 0, 5, 5), 2, TrueSize::LengthUnit::Inches)); // in inches before
    QCOMPARE(image.ReadItemXml(document.GetRoot()), read);
    if (!read)
        return;
    QCOMPARE(image.measurement.lengthMm, lengthMm);
    // The length as entered and the length in millimetres coincide after reading, because the unit
    // is reset to millimetres along with them.
    QCOMPARE(image.measurement.length, lengthMm);
    QCOMPARE(int(image.measurement.unit), 1); // a package keeps millimetres
    QCOMPARE(image.measurement.pixelsPerMm, pixelsPerMm);
    QCOMPARE(image.IsMeasured(), lengthMm != 0);
    QCOMPARE(image.annotations.GetCount(), annotations);
}

void TestImgFile::arrayReordersByPermutationOnly_data()
{
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("result");

    const QStringList unchanged {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Each number is the old index of the record that moves to that place: {2, 0, 1} puts c first,
    // then a, then b. Read the other way round, as the new place of each record, it would give b,
    // c, a.
    QTest::newRow("rotation") << QList<int> {2, 0, 1} << true
                              << QStringList {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("identity") << QList<int> {0, 1, 2} << true << unchanged;
    // Taking a twice would lose c. A refused order must leave the array as it was, so the rows
    // from here on expect the starting sequence.
    QTest::newRow("repeated index") << QList<int> {0, 0, 1} << false << unchanged;
    QTest::newRow("too short") << QList<int> {1, 0} << false << unchanged;
    QTest::newRow("out of range") << QList<int> {0, 1, 3} << false << unchanged;
    QTest::newRow("negative") << QList<int> {-1, 1, 2} << false << unchanged;
}

void TestImgFile::arrayReordersByPermutationOnly()
{
    QFETCH(QList<int>, order);
    QFETCH(bool, accepted);
    QFETCH(QStringList, result);
    CImgFileArray array;
    for (const char *name : {"a", "b", "c"})
        array.Add(namedImage(QString::fromLatin1(name)));
    // Taken before the reorder, to find out afterwards whether the same object sits at a's new
    // place, index 1 in the rotation.
    const CImgFile *first = &array.GetAt(0);
    QCOMPARE(array.Reorder(order), accepted);
    QCOMPARE(names(array), result);
    QCOMPARE(&array.GetAt(result.indexOf(QStringLiteral("a"))), first); // records move, never copied
}

void TestImgFile::arrayHandsRemovedRecordsBack()
{
    CImgFileArray array;
    array.Add(namedImage(QStringLiteral("a")));
    // The address is kept while a third record is added, so it must survive the growth of the
    // array as well as the removal.
    CImgFile *second = &array.Add(namedImage(QStringLiteral("b")));
    array.Add(namedImage(QStringLiteral("c")));
    // Removal passes ownership to the caller: the record lives on in this pointer, and emptying
    // the array afterwards does not touch it.
    const std::unique_ptr<CImgFile> removed = array.RemoveAt(1);
    QCOMPARE(removed.get(), second);
    QCOMPARE(names(array), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    array.RemoveAll();
    QVERIFY(array.IsEmpty());
}

void TestImgFile::headerCopiesAreDeepAndClearEmptiesAll()
{
    ProductHeader header;
    header.title = QStringLiteral("가방");
    header.link = QStringLiteral("http://shop.example/a?b=1&c=2");
    header.itemID = QStringLiteral("P0001");
    header.categories.Add({QStringLiteral("가방"), QStringLiteral("패션|가방"), QStringLiteral("11"), 2});
    header.publicType = 3;
    header.cclUse = true;

    ProductHeader copy = header;
    QCOMPARE(copy, header);
    // One category is changed and one added in the copy; a list shared between the two headers
    // would show either in the original.
    copy.categories.GetAt(0).name = QStringLiteral("신발");
    copy.categories.Add(CCategory());
    QCOMPARE(header.categories.GetCount(), 1);
    QCOMPARE(header.categories.GetAt(0).name, QStringLiteral("가방"));

    header.Clear();
    QCOMPARE(header, ProductHeader());
    // Spelled out beside the comparison above, which would also pass if a new header did not start
    // out empty.
    QVERIFY(header.categories.GetCount() == 0 && header.title.isEmpty() && header.publicType == 0 && !header.cclUse);
}

void TestImgFile::confirmedMeasurement_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("lengthMm");

    // The line from (100, 200) to (400, 600) is 500 pixels long.
    QTest::newRow("millimetres") << 250.0 << 1 << true << 250.0;
    // An inch is 25.4 mm, so 10 inches are kept as 254 mm, and the scale becomes 500 / 254 pixels
    // per millimetre.
    QTest::newRow("10 inches") << 10.0 << 2 << true << 254.0;
    QTest::newRow("zero length") << 0.0 << 1 << false << 0.0;
    QTest::newRow("negative length") << -5.0 << 2 << false << 0.0;
    // Units 1 and 2 are the ones accepted in the rows above; 3 reaches the code through the cast
    // in the test and has to be refused.
    QTest::newRow("unknown unit") << 10.0 << 3 << false << 0.0;
}

void TestImgFile::confirmedMeasurement()
{
    QFETCH(double, length);
    QFETCH(int, unit);
    QFETCH(bool, taken);
    QFETCH(double, lengthMm);

    CImgFile image;
    QCOMPARE(
        MeasureLine(image, QLineF(QPointF(100, 200), QPointF(400, 600)), length, TrueSize::LengthUnit(unit)), taken);
    QCOMPARE(image.IsMeasured(), taken);
    QCOMPARE(image.measurement.lengthMm, lengthMm);
    if (!taken) {
        // A refused length leaves the scale at zero, which spares the division below from a zero
        // lengthMm.
        QCOMPARE(image.measurement.pixelsPerMm, 0.0);
        return;
    }
    QCOMPARE(image.measurement.pixelsPerMm, 500.0 / lengthMm);
    QCOMPARE(image.measurement.length, length);
    QCOMPARE(int(image.measurement.unit), unit);
    QCOMPARE(QPointF(image.measurement.line.x1(), image.measurement.line.y1()), QPointF(100, 200));
    QCOMPARE(QPointF(image.measurement.line.x2(), image.measurement.line.y2()), QPointF(400, 600));
}

void TestImgFile::cropCarriesTheMeasuringLine_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QLineF>("moved");

    // The line is measured at 4 pixels per millimetre.
    QTest::newRow("inside the part kept")
        << QLineF(100, 100, 300, 100) << QRect(50, 20, 400, 300) << QLineF(50, 80, 250, 80);
    // The area covers x from 100 to 300 and y from 50 to 350, so the diagonal is cut at the left
    // and right edges to (100, 100) and (300, 300). Subtracting the area's corner gives (0, 50)
    // and (200, 250).
    QTest::newRow("cut at two edges") << QLineF(0, 0, 400, 400) << QRect(100, 50, 200, 300) << QLineF(0, 50, 200, 250);
    // With nothing of the line left, a level one takes its place across the full width at half the
    // height. At the same scale its 200 pixels stand for 50 mm, although the old line stood for
    // 25.
    QTest::newRow("wholly outside") << QLineF(0, 10, 100, 10) << QRect(0, 50, 200, 100) << QLineF(0, 50, 200, 50);
}

// The annotations move with the cut picture; the measuring line must too, so that both are saved
// in the same picture's pixels. The scale is the photograph's and stays.
void TestImgFile::cropCarriesTheMeasuringLine()
{
    QFETCH(QLineF, line);
    QFETCH(QRect, area);
    QFETCH(QLineF, moved);
    CImgFile image;
    // Dividing the pixels by 4 gives millimetres, and by 25.4 inches, so the scale comes to 4
    // whatever the line's length. Using inches also shows that the crop recomputes the length in
    // the unit it was entered in.
    QVERIFY(MeasureLine(image, QLineF(line.p1(), line.p2()), line.length() / 4 / 25.4, TrueSize::LengthUnit::Inches));
    const Measurement cropped = image.measurement.Cropped(area);
    QCOMPARE(cropped.line, moved);
    QCOMPARE(cropped.pixelsPerMm, 4.0);
    QCOMPARE(cropped.lengthMm, moved.length() / 4);
    QCOMPARE(cropped.length, moved.length() / 4 / 25.4);

    // A measurement that was never taken stays empty; it must not gain the replacement line of the
    // "wholly outside" case.
    QCOMPARE(Measurement().Cropped(area), Measurement());
}

// Unpacked archives may leave sub-folders (an entry named like an absolute path makes one); they
// go with everything else, but the download folder inside the work folder and the file asked
// for stay.
void TestImgFile::emptyingTheWorkFolders()
{
    const QString work = m_dir.filePath(QStringLiteral("__temp__"));
    const QString down = work + QStringLiteral("/__down__");
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    for (const QString &file : {work + QStringLiteral("/a.jpg"), work + QStringLiteral("/.hidden"),
             work + QStringLiteral("/C_/Users/x.lmi"), down + QStringLiteral("/item.dat"),
             down + QStringLiteral("/home/seller/P1.lmd"), elsewhere + QStringLiteral("/kept.txt")}) {
        // Opening a file for writing does not create its folders, so they are made first.
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // The link leads to a folder outside the work folder; a recursive removal that followed it
    // would delete kept.txt.
    QVERIFY(QFile::link(elsewhere, work + QStringLiteral("/link")));

    WorkFolder::Empty(work, down);
    // Hidden and system entries are listed too, otherwise a leftover .hidden would go unnoticed.
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("__down__")}));
    QVERIFY(QFile::exists(elsewhere + QStringLiteral("/kept.txt"))); // a link goes, not what it points to
    // Here the thing to keep is a file, not a folder. That item.dat is still found also shows that
    // the first call left the contents of the download folder alone.
    WorkFolder::Empty(down, down + QStringLiteral("/item.dat"));
    QCOMPARE(QDir(down).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({QStringLiteral("item.dat")}));
    // With nothing named to keep, all the contents go, but the folder itself remains.
    WorkFolder::Empty(down);
    QVERIFY(QDir(down).exists());
    QVERIFY(QDir(down).isEmpty());
    WorkFolder::Empty(m_dir.filePath(QStringLiteral("missing"))); // nothing to do
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, after
// the class; without it the meta-object code would be missing at link time.
QTEST_MAIN(TestImgFile)
#include "tst_imgfile.moc"

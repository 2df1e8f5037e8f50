/*
 * Checks that reading an unpacked package restores the product that was saved, and that a package
 * which is refused leaves the product empty and touches no file outside the work folder. Packages
 * are either made by the real writer or built from a fixture whose XML or pictures are then
 * altered, put into the download folder and read from there. The failure tests first give the
 * product contents of its own, so that clearing it can be observed, and several compare a snapshot
 * of the surrounding files taken before and after. That snapshot has to come after the test's own
 * preparations.
 */
#include "annotationbuilders.h"
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drtextbox.h"
#include "package/obunzip.h"
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "package/productxml.h"
#include "packagefixture.h"
#include "photos.h"
#include "product/openproduct.h"
#include "rawarchive.h"
#include "support/jpegdecoder.h"
#include "testenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>

namespace {

// Kept short on purpose of the XML rows below, which contain it literally as <itemID>42</itemID>.
const QString kItemId = QStringLiteral("42");

// The marker keeps an unreadable file apart from an empty one, which matters in the snapshots: a
// file that disappears or turns unreadable changes the comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the folders above the file first, so identifiers such as sub/bait can be written as
// well. A short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Builds the archive's name for a main picture, for example 42_0001.lmi; numbers start at 1.
QString pictureName(const QString &itemId, int number)
{
    return QStringLiteral("%1_%2.lmi").arg(itemId).arg(number, 4, 10, QLatin1Char('0'));
}

// Writes a package's XML and main pictures as an unpacked archive leaves them.
bool writeUnpacked(const QString &folder, const QString &itemId, const QByteArray &xml, int photographs)
{
    bool ok = writeFile(QDir(folder).filePath(itemId + QStringLiteral(".lmd")), xml);
    // Each photograph has its own width, 70, 80, 90 and so on, at a height of 40. The loop ends at
    // the first write that fails, and a count of 0 writes the XML alone.
    for (int number = 1; ok && number <= photographs; ++number)
        ok = WritePhoto(QDir(folder).filePath(pictureName(itemId, number)), 60 + number * 10, 40);
    return ok;
}

// Occurrences count from 0: for 1 the loop searches twice, the second time starting one byte past
// the first match. Text that does not contain the part at all comes back unchanged, which the
// caller uses to notice a row that no longer fits the fixture.
QByteArray removeOccurrence(QByteArray text, const QByteArray &part, int occurrence)
{
    qsizetype at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = text.indexOf(part, at + 1);
    return at < 0 ? text : text.remove(at, part.size());
}

} // namespace

// Every test starts with an empty product and an existing download folder; the helpers below the
// slots set up and verify what a failed read has to clear.
class TestPackageReader final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripKeepsWhatThePackageHolds();
    void aMissingPieceFailsTheWholeRead_data();
    void aMissingPieceFailsTheWholeRead();
    void boundsAreKeptBeforeAnyPictureIsRead_data();
    void boundsAreKeptBeforeAnyPictureIsRead();
    void anEmptyListOpensWithoutPhotographs();
    void descriptionLinesEndWithCrLf_data();
    void descriptionLinesEndWithCrLf();
    void xmlThatIsNotUtf8IsRefused();
    void hostileIdentifiersNameNoFile_data();
    void hostileIdentifiersNameNoFile();
    void escapingEntriesChangeNothingOutside();

private:
    // The download folder lies inside the work folder, so whatever is excluded for the work folder
    // is excluded for the download folder too.
    QString workFolder() const { return QDir(m_env->programFolder()).filePath(QStringLiteral("__temp__")); }
    QString downloadFolder() const { return QDir(workFolder()).filePath(QStringLiteral("__down__")); }
    // Every file of the test's world outside the work and download folders, with its content.
    QMap<QString, QByteArray> filesOutside() const;
    // Both helpers use QVERIFY or QCOMPARE, which on failure return from the helper alone; the
    // test that called it is marked as failed but continues.
    void giveTheProductSomething();
    void verifyCleared();

    // Order matters: the product is declared last and is therefore destroyed first, before the
    // environment holding its work folder.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<COpenProduct> m_product;
};

void TestPackageReader::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_product = std::make_unique<COpenProduct>(workFolder());
    // Tests write into this folder directly, and it must exist before an archive is unpacked
    // there.
    QVERIFY(QDir().mkpath(downloadFolder()));
}

void TestPackageReader::cleanup()
{
    m_product.reset();
    m_env.reset();
}

QMap<QString, QByteArray> TestPackageReader::filesOutside() const
{
    QMap<QString, QByteArray> files;
    const QDir root(m_env->path(QString()));
    // Hidden and system files are included so that a stray dot file is noticed. Only files are
    // listed, so an empty folder created somewhere would not show.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash at the end limits the exclusion to the work folder itself; a neighbour whose
        // name merely begins the same way still counts as outside.
        if (!path.startsWith(workFolder() + QLatin1Char('/')))
            files.insert(root.relativeFilePath(path), readFile(path));
    }
    return files;
}

// Something to lose: a read that fails must leave none of it.
void TestPackageReader::giveTheProductSomething()
{
    // The photograph is made outside the work folder and then added, which puts a copy named
    // mine.jpg into the work folder.
    const QString photo = m_env->path(QStringLiteral("photos/mine.jpg"));
    QVERIFY(WritePhoto(photo, 80, 60));
    QVERIFY(m_product->AddImageFile(photo));
    m_product->Header().title = QStringLiteral("before");
    // A state other than NoProduct is needed for the check after the failed read to mean anything.
    m_product->SetState(COpenProduct::NewProduct);
}

void TestPackageReader::verifyCleared()
{
    // A refused read has to reset state, photographs and header alike, and delete the files of the
    // earlier product. The listing covers files only, so the download folder inside the work
    // folder does not disturb it.
    QCOMPARE(m_product->GetState(), COpenProduct::NoProduct);
    QCOMPARE(m_product->Images().GetCount(), 0);
    QVERIFY(m_product->Header() == ProductHeader());
    QCOMPARE(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPackageReader::roundTripKeepsWhatThePackageHolds()
{
    // The editor that saved it, with its own work folder.
    COpenProduct saved(m_env->path(QStringLiteral("saving/__temp__")));
    ProductHeader &header = saved.Header();
    header.itemID = kItemId;
    // The ampersand and angle brackets have meaning in XML and must come back unchanged, as must
    // the Korean text.
    header.title = QStringLiteral("가방 & <벨트>");
    header.link = QStringLiteral("http://shop.test/item?a=1&b=2");
    header.tag = QStringLiteral("가방,벨트");
    // Its lines ended by CR LF, as the details dialog stores them.
    header.explanation = QStringLiteral("<p>설명 ]]> 끝</p>\r\n<p>&amp;</p>\r\n");
    // Of a category's four values only the path and the identifier survive the package; the name
    // and the trailing number are set here so that their loss is visible later.
    header.categories.Add({QStringLiteral("백팩"), QStringLiteral("패션|가방|백팩"), QStringLiteral("101"), 2});
    header.categories.Add({QStringLiteral("C"), QStringLiteral("A&B|C"), QStringLiteral("205"), 1});
    for (const char *name : {"one.jpg", "two.jpg", "three.png"}) {
        const QString photo = m_env->path(QStringLiteral("photos/") + QString::fromLatin1(name));
        QVERIFY(WritePhoto(photo, 400, 300));
        QVERIFY(saved.AddImageFile(photo));
    }
    CImgFile &measured = saved.Images().GetAt(0); // 2 inches
    // Drawn as 2 inches, which is 50.8 mm. The fractional coordinates check that positions are not
    // cut to whole pixels on the way through.
    measured.measurement = *Measurement::FromLine(QLineF(10.25, 20, 310.5, 120.125), 2, TrueSize::LengthUnit::Inches);
    CImgFile &annotated = saved.Images().GetAt(1);
    addComment(annotated.annotations, 12.5, 30.25, QStringLiteral("첫째 ]]> 끝"));
    // Placed between two kinds of annotation that are kept, so leaving it out must not disturb the
    // order of its neighbours.
    annotated.annotations.AddTail(std::make_unique<CDrTextBox>());
    addLine(annotated.annotations, QLineF(1, 2.5, 300.125, 4));
    addComment(annotated.annotations, 100, 200, QStringLiteral("둘째"));
    // The default screen scale is used here and in the XML comparison at the end; the two texts
    // could differ if the scales did.
    QVERIFY(ProductPackage::WritePackageFiles(saved, {}));
    const QString archive = QDir(downloadFolder()).filePath(QStringLiteral("item.dat"));
    QVERIFY(ProductPackage::ZipPackage(saved, archive));

    // Opening it: unpacked into the download folder, read into a product whose work folder holds
    // files of an earlier product.
    QVERIFY(writeFile(QDir(workFolder()).filePath(QStringLiteral("earlier.jpg")), "old"));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    QVERIFY(unzip.ExtractAll(downloadFolder()));
    // Extraction is finished, and the reader works from the unpacked files alone.
    unzip.CloseArchive();
    QVERIFY(ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId));

    QCOMPARE(m_product->GetState(), COpenProduct::OpenedProduct);
    // Filling the header and the photographs while reading must not count as an edit by the user.
    QVERIFY(!m_product->IsModified());
    QVERIFY(!QFile::exists(QDir(workFolder()).filePath(QStringLiteral("earlier.jpg"))));
    const ProductHeader &read = m_product->Header();
    QCOMPARE(read.itemID, kItemId);
    QCOMPARE(read.title, header.title);
    QCOMPARE(read.link, header.link);
    QCOMPARE(read.tag, header.tag);
    QCOMPARE(read.explanation, header.explanation);
    QCOMPARE(read.categories.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The expected category has an empty name and 0 as its last value, because the package
        // holds neither.
        const CCategory expected {QString(), header.categories.GetAt(i).path, header.categories.GetAt(i).id, 0};
        QCOMPARE(read.categories.GetAt(i), expected);
    }

    QCOMPARE(m_product->Images().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CImgFile &before = saved.Images().GetAt(i);
        const CImgFile &after = m_product->Images().GetAt(i);
        // The photograph is read from the download folder and worked on as a copy in the work
        // folder, under the same name. Both paths are checked, since mixing them up would let
        // edits reach the unpacked package.
        QCOMPARE(after.workingPath, QDir(workFolder()).filePath(pictureName(kItemId, i + 1)));
        QCOMPARE(after.sourcePath, QDir(downloadFolder()).filePath(pictureName(kItemId, i + 1)));
        QVERIFY(after.fileName.isEmpty());
        QVERIFY(!after.thumbnail.isNull());
        QCOMPARE(QSize(after.imageWidth, after.imageHeight), QSize(before.imageWidth, before.imageHeight));
        QCOMPARE(after.measurement.line.x1(), before.measurement.line.x1());
        QCOMPARE(after.measurement.line.y1(), before.measurement.line.y1());
        QCOMPARE(after.measurement.line.x2(), before.measurement.line.x2());
        QCOMPARE(after.measurement.line.y2(), before.measurement.line.y2());
        // The length is compared in millimetres: the 2 inches must return as 50.8 even though the
        // unit itself is lost.
        QCOMPARE(after.measurement.lengthMm, before.measurement.lengthMm);
        QCOMPARE(after.measurement.pixelsPerMm, before.measurement.pixelsPerMm);
        QCOMPARE(int(after.measurement.unit), 1); // the package keeps millimetres
        // Annotations are compared through the XML they produce, which covers their order,
        // positions and texts at once.
        QCOMPARE(after.annotations.WriteCommentXml(), before.annotations.WriteCommentXml());
    }
    // Four were added to this photograph, and the two comments and the line remain.
    QCOMPARE(m_product->Images().GetAt(1).annotations.GetCount(), 3); // the text box is not kept

    // Written again, it is the same package.
    QCOMPARE(ProductPackage::WriteProductXml(*m_product, {}), ProductPackage::WriteProductXml(saved, {}));
}

void TestPackageReader::aMissingPieceFailsTheWholeRead_data()
{
    QTest::addColumn<QByteArray>("removed"); // taken out of the XML
    QTest::addColumn<int>("occurrence"); // which one, from 0
    QTest::addColumn<int>("brokenPicture"); // 0 none, else one of the pictures below
    QTest::addColumn<QString>("refusal");

    const QString unreadable = ProductPackage::kUnreadableText;
    // Occurrence 1 is the second item, and the message must name that photograph. The removed text
    // is a whole line with its tabs and CR LF, so the XML stays well formed and only the value is
    // missing.
    QTest::newRow("second item lacks length") << QByteArray("\t\t<length>0.000</length>\r\n") << 1 << 0
                                              << "2번째 사진의 실측 정보가 없거나 올바르지 않습니다.";
    QTest::newRow("third item lacks x1") << QByteArray("\t\t<x1>0.000</x1>\r\n") << 2 << 0
                                         << "3번째 사진의 실측 정보가 없거나 올바르지 않습니다.";
    QTest::newRow("no header") << QByteArray("productHeader") << 0 << 0 << unreadable;
    QTest::newRow("no item identifier") << QByteArray("\t<itemID>42</itemID>\r\n") << 0 << 0 << unreadable;
    QTest::newRow("no title") << QByteArray("\t\t<text>가방</text>\r\n") << 0 << 0 << unreadable;
    QTest::newRow("no link") << QByteArray("\t\t<link></link>\r\n") << 0 << 0 << unreadable;
    // The closing tag is part of the search, so the longer first path, which goes on after the
    // same two words, does not match.
    QTest::newRow("a category without its name") << QByteArray("<itemName>패션|가방</itemName>") << 0 << 0 << unreadable;
    // This is the second category's identifier. The product's own reads <itemID>42 and does not
    // contain this text.
    QTest::newRow("a category without its identifier") << QByteArray("<itemID>2</itemID>") << 0 << 0 << unreadable;
    QTest::newRow("no tag") << QByteArray("\t<tag></tag>\r\n") << 0 << 0 << unreadable;
    QTest::newRow("no explanation") << QByteArray("\t<explanation><![CDATA[]]></explanation>\r\n") << 0 << 0
                                    << unreadable;
    QTest::newRow("no body") << QByteArray("productBody") << 0 << 0 << unreadable;
    QTest::newRow("no list") << QByteArray("<list>\r\n") << 0 << 0 << unreadable;
    // Takes away the closing tag alone, so the parser itself must fail, unlike the rows where a
    // complete element is gone.
    QTest::newRow("not XML any more") << QByteArray("</productHeader>") << 0 << 0 << unreadable;
    // From here on the XML is untouched and the fault is in a picture. The rows use different
    // photographs, so the number in the message is checked as well.
    QTest::newRow("a main picture missing") << QByteArray() << 0 << 1 << "3번째 사진 파일이 상품 파일에 없습니다.";
    QTest::newRow("a main picture unreadable") << QByteArray() << 0 << 2 << "2번째 사진이 손상되어 읽을 수 없습니다.";
    // 65535 x 65535 is 4,294,836,225 pixels, about sixteen times the permitted 268,435,456. The
    // refusal quotes the claimed size, so it comes from the dimensions the file states.
    QTest::newRow("a main picture claiming 65535 × 65535 pixels")
        << QByteArray() << 0 << 3
        << "1번째 사진이 너무 큽니다(65535 × 65535 픽셀). 사진 한 장은 268,435,456 픽셀까지 열 수 있습니다.";
    // One more than the 100 scans allowed, which puts the test right at the edge of the limit.
    QTest::newRow("a main picture of 101 scans") << QByteArray() << 0 << 4
                                                 << "2번째 사진은 JPEG 스캔이 100개가 넘어 읽을 수 없습니다.";
    // Looking at the header alone would accept this file, so the refusal requires the picture data
    // to be read during the opening of the package.
    QTest::newRow("a main picture damaged past its header") << QByteArray() << 0 << 5
                                                            << "2번째 사진이 손상되어 읽을 수 없습니다.";
}

// Each refusal says what was wrong with which part, and leaves nothing of the package behind.
void TestPackageReader::aMissingPieceFailsTheWholeRead()
{
    QFETCH(QByteArray, removed);
    QFETCH(int, occurrence);
    QFETCH(int, brokenPicture);
    QFETCH(QString, refusal);
    PackageFixture fixture;
    fixture.itemId = kItemId;
    fixture.title = QStringLiteral("가방");
    // The second path is the beginning of the first, which is why the row that removes it has to
    // include the closing tag.
    fixture.categoryPaths = QStringList {QStringLiteral("패션|가방|백팩"), QStringLiteral("패션|가방")};
    fixture.photographs = 3;
    QByteArray xml = fixture.productXml();
    if (!removed.isEmpty()) {
        const QByteArray changed = removeOccurrence(xml, removed, occurrence);
        // If the fixture's layout changes, a removal may no longer match anything. This stops the
        // row with a clear message instead of testing an intact package.
        QVERIFY2(changed != xml, "the fixture no longer holds what the row removes");
        xml = changed;
    }
    QVERIFY(writeUnpacked(downloadFolder(), kItemId, xml, 3));
    // Takes the photograph's number from 1, as in the messages.
    const auto picture = [&](int number) { return QDir(downloadFolder()).filePath(pictureName(kItemId, number)); };
    if (brokenPicture == 1)
        QVERIFY(QFile::remove(picture(3)));
    if (brokenPicture == 2)
        QVERIFY(writeFile(picture(2), "not a picture"));
    if (brokenPicture == 3)
        QVERIFY(writeFile(picture(1), ClaimingHugeSize(readFile(picture(1)))));
    if (brokenPicture == 4)
        QVERIFY(writeFile(picture(2), WithRepeatedScans(80, 40, JpegDecoder::kMaxScans + 1)));
    if (brokenPicture == 5)
        QVERIFY(writeFile(picture(2), DamagedPastItsHeader(80, 40)));
    // Comes after the package has been prepared and right before the read, so everything that is
    // found cleared afterwards was cleared by the read.
    giveTheProductSomething();

    QString why;
    QVERIFY(!ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId, &why));
    QCOMPARE(why, refusal);
    verifyCleared();
}

// What no package the service writes holds is refused from the XML alone, before any picture is
// read: nesting that would exhaust a reader's stack, and more photographs than a package may have.
void TestPackageReader::boundsAreKeptBeforeAnyPictureIsRead_data()
{
    QTest::addColumn<int>("nesting");
    QTest::addColumn<int>("photographs");
    QTest::addColumn<QString>("refusal"); // empty: read

    // 200,000 levels must be refused with a message rather than end in a crash, while 100 levels
    // in the next row are still accepted, so nesting as such is not forbidden.
    QTest::newRow("a title nested 200,000 deep") << 200000 << 1 << "상품 정보의 XML이 지나치게 깊게 중첩되어 있습니다.";
    QTest::newRow("a title nested 100 deep") << 100 << 1 << "";
    // One above the limit of 200 photographs, and both numbers appear in the message.
    QTest::newRow("201 photographs") << 0 << 201
                                     << "상품에 사진이 201장 있습니다. 상품 하나에는 사진을 200장까지 담을 수 있습니다.";
}

void TestPackageReader::boundsAreKeptBeforeAnyPictureIsRead()
{
    QFETCH(int, nesting);
    QFETCH(int, photographs);
    QFETCH(QString, refusal);
    PackageFixture fixture;
    fixture.itemId = kItemId;
    fixture.title = QStringLiteral("의자");
    fixture.photographs = photographs;
    QByteArray xml = fixture.productXml();
    // Wraps the title in that many pairs of b elements. With a nesting of 0 the title is replaced
    // by itself, so the row for the number of photographs uses the plain XML.
    xml.replace("의자", QByteArray("<b>").repeated(nesting) + "의자" + QByteArray("</b>").repeated(nesting));
    // The pictures are not there: the refusal must come first.
    QVERIFY(writeUnpacked(downloadFolder(), kItemId, xml, refusal.isEmpty() ? photographs : 0));
    QString why;
    // An empty refusal means the read must succeed. When one is expected there are no pictures on
    // disk, so a reader that looked for them first would give a different message and fail the
    // next check.
    QCOMPARE(ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId, &why), refusal.isEmpty());
    QCOMPARE(why, refusal);
}

void TestPackageReader::anEmptyListOpensWithoutPhotographs()
{
    PackageFixture fixture;
    fixture.itemId = kItemId;
    fixture.title = QStringLiteral("빈 상품");
    fixture.photographs = 0;
    // The list element is present but has no items. That is a valid product, whereas the row
    // without a list tag above is refused.
    QVERIFY(writeUnpacked(downloadFolder(), kItemId, fixture.productXml(), 0));
    giveTheProductSomething();
    QVERIFY(ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId));
    QCOMPARE(m_product->GetState(), COpenProduct::OpenedProduct);
    // The photograph the product held before must be gone too: a successful read replaces the
    // contents and does not add to them.
    QCOMPARE(m_product->Images().GetCount(), 0);
    QCOMPARE(m_product->Header().title, fixture.title);
}

void TestPackageReader::descriptionLinesEndWithCrLf_data()
{
    QTest::addColumn<QString>("written"); // the description as the package holds it
    QTest::addColumn<QString>("read");
    const QString crLf = QStringLiteral("<p>첫 줄</p>\r\n\r\n<p>둘째 줄</p>\r\n");
    QTest::newRow("CR LF, blank line, last line ended") << crLf << crLf;
    QTest::newRow("one line") << QStringLiteral("<p>한 줄</p>") << QStringLiteral("<p>한 줄</p>");
    // An XML parser turns CR LF and a lone CR into a single line feed, so the reader cannot tell
    // which was written. It ends every line with CR LF, which also changes bare line feeds, as
    // a\nb\n becoming a\r\nb\r\n.
    QTest::newRow("bare line feeds of another writer") << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("a bare carriage return") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
}

// Opening a product and saving it again keeps every line of its description ended by CR LF.
void TestPackageReader::descriptionLinesEndWithCrLf()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    // Serves only to produce the XML; with no photographs in it there are no pictures to write.
    COpenProduct saved(m_env->path(QStringLiteral("saving/__temp__")));
    saved.Header().itemID = kItemId;
    saved.Header().explanation = written;
    QVERIFY(writeFile(QDir(downloadFolder()).filePath(kItemId + QStringLiteral(".lmd")),
        ProductPackage::WriteProductXml(saved, {}).toUtf8()));

    QVERIFY(ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId));
    QCOMPARE(m_product->Header().explanation, read);
    // Given the normalised description, the saving product must produce the same XML as the one
    // that was opened, so a second round changes nothing more.
    saved.Header().explanation = read;
    QCOMPARE(ProductPackage::WriteProductXml(*m_product, {}), ProductPackage::WriteProductXml(saved, {}));
}

// The service writes UTF-8 only; a title in another encoding would open with replacement
// characters and be saved back that way.
void TestPackageReader::xmlThatIsNotUtf8IsRefused()
{
    PackageFixture fixture;
    fixture.itemId = kItemId;
    fixture.title = QStringLiteral("caf\u00e9");
    fixture.photographs = 1;
    // In Latin-1 the last letter is the single byte E9. UTF-8 reads that as the start of a three
    // byte sequence, and the < that follows cannot continue it, so the text is invalid.
    const QByteArray xml = fixture.productXml().replace(fixture.title.toUtf8(), fixture.title.toLatin1());
    QVERIFY(writeUnpacked(downloadFolder(), kItemId, xml, 1));
    giveTheProductSomething();
    QString refusal;
    QVERIFY(!ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId, &refusal));
    verifyCleared();
    QCOMPARE(refusal, QStringLiteral("상품 정보가 UTF-8 텍스트가 아닙니다."));

    // The same package with its title in UTF-8 opens, so the encoding alone caused the refusal,
    // and a product cleared by a failed read can be used again.
    QVERIFY(writeUnpacked(downloadFolder(), kItemId, fixture.productXml(), 1));
    // Emptied so that the last check shows the successful read set no message of its own.
    refusal.clear();
    QVERIFY(ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId, &refusal));
    QCOMPARE(m_product->Header().title, fixture.title);
    QVERIFY(refusal.isEmpty());
}

void TestPackageReader::hostileIdentifiersNameNoFile_data()
{
    QTest::addColumn<QString>("requested"); // the identifier the product is opened with
    QTest::addColumn<QString>("inside"); // the identifier the package's header holds

    // Where both columns are equal, the identifier used for opening is already bad and a valid
    // package lies at the place it points to, so the refusal cannot be put down to a missing file.
    QTest::newRow("up to the program folder") << "../../bait"
                                              << "../../bait";
    QTest::newRow("parent alone") << ".."
                                  << "..";
    QTest::newRow("into a folder") << "sub/bait"
                                   << "sub/bait";
    QTest::newRow("backslash") << "sub\\bait"
                               << "sub\\bait";
    QTest::newRow("drive") << "C:bait"
                           << "C:bait";
    QTest::newRow("absolute") << "/tmp/bait"
                              << "/tmp/bait";
    // The product is opened under a proper identifier and its files are found. Only the header
    // inside the XML is bad, so that value needs a check of its own.
    QTest::newRow("only the header's") << "42"
                                       << "../../../bait";
}

// Neither an identifier the product is opened with nor the one its package holds (which names the
// files of the next save) may name a file outside the folders.
void TestPackageReader::hostileIdentifiersNameNoFile()
{
    QFETCH(QString, requested);
    QFETCH(QString, inside);
    PackageFixture fixture;
    fixture.itemId = inside;
    fixture.title = QStringLiteral("미끼");
    // An absolute identifier would make the test itself write outside its environment, because
    // joining a folder with an absolute path yields that path. That row therefore runs without a
    // file.
    if (!requested.startsWith(QLatin1Char('/')))
        QVERIFY(writeUnpacked(downloadFolder(), requested, fixture.productXml(), 1));
    giveTheProductSomething();
    // Taken after the package is written, since an identifier such as ../../bait places those
    // files in the program folder, outside the work folder.
    const QMap<QString, QByteArray> before = filesOutside();

    QVERIFY(!ProductPackage::ReadPackage(*m_product, downloadFolder(), requested));
    verifyCleared();
    QCOMPARE(filesOutside(), before);

    // The same identifier given to a save writes nothing anywhere.
    const QString photo = m_env->path(QStringLiteral("photos/mine.jpg"));
    QVERIFY(m_product->AddImageFile(photo));
    // Sets the identifier directly, bypassing the reader, so the writer and the archiver must
    // refuse it by themselves.
    m_product->Header().itemID = inside;
    QVERIFY(!ProductPackage::WritePackageFiles(*m_product, {}));
    QVERIFY(!ProductPackage::ZipPackage(*m_product, QDir(workFolder()).filePath(QStringLiteral("out.zip"))));
    QCOMPARE(filesOutside(), before);
    // The copy made by AddImageFile is the only file allowed here: no XML, picture or out.zip may
    // be left by the two refused calls.
    QCOMPARE(QDir(workFolder()).entryList(QDir::Files), QStringList {QStringLiteral("mine.jpg")});
}

// Entries that aim outside the folders, or that no file system takes, are passed over; the product
// after them still opens.
void TestPackageReader::escapingEntriesChangeNothingOutside()
{
    PackageFixture fixture;
    fixture.itemId = kItemId;
    fixture.title = QStringLiteral("상품");
    fixture.photographs = 1;
    // The real package is made in a folder of its own, away from the download folder, so the files
    // read at the end can only have come from the archive.
    QVERIFY(writeUnpacked(m_env->path(QStringLiteral("made")), kItemId, fixture.productXml(), 1));
    const QByteArray picture = readFile(m_env->path(QStringLiteral("made/") + pictureName(kItemId, 1)));
    // What the entries aim at exists already; none of it may change.
    QVERIFY(writeFile(QDir(m_env->programFolder()).filePath(QStringLiteral("LmEditor.ini")), "[Setup]\n"));
    QVERIFY(writeFile(m_env->path(QStringLiteral("42.lmd")), "outside"));
    // The archive is created afterwards inside the download folder, which the snapshot leaves out,
    // so it does not affect the comparison.
    const QMap<QString, QByteArray> before = filesOutside();

    const QString archive = QDir(downloadFolder()).filePath(QStringLiteral("item.dat"));
    // The entry names are written exactly as given. They cover a name of 300 characters, parent
    // folders with either slash, a detour through a folder a, a drive and an absolute path. The
    // two real entries stand last, so they are unpacked only if extraction goes on after the ones
    // passed over.
    QVERIFY(RawArchive::Write(archive,
        {
            {QByteArray(300, 'n'), "a name no file system takes"},
            {"../../LmEditor.ini", "[Setup]\nWebSite=evil\n"},
            {"../../../42.lmd", "<product/>"},
            {"a/../../../../42_0001.lmi", "x"},
            {"..\\..\\..\\windows.txt", "x"},
            {"C:/../../drive.txt", "x"},
            {"/etc/absolute.txt", "x"},
            {"42.lmd", fixture.productXml()},
            {"42_0001.lmi", picture},
        }));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    QVERIFY(unzip.ExtractAll(downloadFolder())); // what cannot or may not be written is passed over
    unzip.CloseArchive();

    QVERIFY(ProductPackage::ReadPackage(*m_product, downloadFolder(), kItemId));
    // The genuine photograph counts once; the entry that also ends in 42_0001.lmi but leads
    // elsewhere must not add to it.
    QCOMPARE(m_product->Images().GetCount(), 1);
    QCOMPARE(filesOutside(), before);
}

// As the class is declared in this source file, its moc output is included below it.
QTEST_MAIN(TestPackageReader)
#include "tst_packagereader.moc"

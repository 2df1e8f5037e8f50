/*
 * Checks the XML that ProductPackage writes for a product and for a single photograph. The exact
 * comparison fills a product with fillProduct and joins its expected text from kHeader,
 * kSaveOptions and kBody, so a change to one of these has to be matched in the others. The
 * remaining tests build smaller input of their own and look for the part they are about: the
 * letter for publicType, the downscale entry or the comment block. The photograph records carry
 * sizes but no pictures.
 */
#include "annotationbuilders.h"
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drtextbox.h"
#include "package/productxml.h"
#include "product/openproduct.h"
#include "scale/imagescale.h"

#include <QTest>

#include <clocale>

namespace {

// A screen calibrated at 3.613 pixels per millimetre.
const TrueSize::ScreenScale kCalibrated {3.613, 3.613};

// The product takes over the record, and the reference returned is to the one it now owns.
// fillProduct finishes with each reference before it adds the next record, so it does not depend
// on references outliving a later Add.
CImgFile &addRecord(COpenProduct &product, QSize size)
{
    auto image = std::make_unique<CImgFile>();
    image->imageWidth = size.width();
    image->imageHeight = size.height();
    return product.Images().Add(std::move(image));
}

// Three photographs: one measured (300 pixels for 30 mm), one with two comments around a text box,
// one neither measured nor annotated.
void fillProduct(COpenProduct &product, bool withSaveOptions)
{
    ProductHeader &header = product.Header();
    header.itemID = QStringLiteral("20240615001");
    header.title = QStringLiteral("가방 & <벨트> 세트");
    header.link = QStringLiteral("http://shop.test/item?a=1&b=2");
    // Of the four values the expected text shows the third as itemID and the second as itemName.
    // The first and the last leave no trace there, so the empty first value of the next category
    // changes nothing in the output.
    header.categories.Add({QStringLiteral("백팩"), QStringLiteral("패션|가방|백팩"), QStringLiteral("101"), 2});
    header.categories.Add({QString(), QStringLiteral("A&B|C>D"), QStringLiteral("205"), 1});
    header.tag = QStringLiteral("가방,벨트");
    header.explanation = QStringLiteral("<p>튼튼한 <b>가방</b> & 벨트 ]]></p>");
    // Without saveOptionsSet the expected text has no saveOptions element at all. The mini viewer
    // and cclProfit fields are left alone here, and kSaveOptions expects them as 0 and N.
    if (withSaveOptions) {
        header.saveOptionsSet = true;
        header.publicType = 1;
        header.lumetraButton = 1;
        header.embeddingViewer = 1;
        header.codes = QStringLiteral("a<b");
        header.cclUse = true;
        header.cclChange = 2;
    }

    CImgFile &measured = addRecord(product, QSize(3000, 2000));
    // 300 pixels for 30 mm make 10 pixels per millimetre, so the 3000 pixels of width show 300 mm.
    // On the calibrated screen that is 300 x 3.613 = 1083.9 pixels, and three times as much,
    // 3251.7, is more than the photograph has. Its resize_list therefore stays empty.
    measured.measurement = Measurement::FromPackage(QLineF(100, 200.5, 400, 200.5), 30);

    // Unmeasured and 4000 pixels wide, this one is brought down to 2048 pixels: 2048 / 4000 gives
    // the 0.5120 in kBody. The text box between the comments must neither appear in the XML nor
    // disturb the order of the two.
    CImgFile &annotated = addRecord(product, QSize(4000, 1000));
    addComment(annotated.annotations, 12.5, 30.25, QStringLiteral("첫째 ]]> 끝"));
    annotated.annotations.AddTail(std::make_unique<CDrTextBox>());
    addComment(annotated.annotations, 100, 200, QStringLiteral("둘째"));

    addRecord(product, QSize(1500, 1000));
}

// Ampersands and angle brackets are escaped in the plain elements but stand as they are in the
// explanation, which is a CDATA section. Line ends are CR LF and are part of what is compared.
const char *const kHeader
    = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<product>\r\n"
      "<productHeader>\r\n"
      "\t<itemID>20240615001</itemID>\r\n"
      "\t<productTitle>\r\n"
      "\t\t<text>가방 &amp; &lt;벨트&gt; 세트</text>\r\n"
      "\t\t<link>http://shop.test/item?a=1&amp;b=2</link>\r\n"
      "\t</productTitle>\r\n"
      "\t<categories>\r\n"
      "\t\t<category>\r\n"
      "\t\t\t<itemID>101</itemID>\r\n"
      "\t\t\t<itemName>패션|가방|백팩</itemName>\r\n"
      "\t\t</category>\r\n"
      "\t\t<category>\r\n"
      "\t\t\t<itemID>205</itemID>\r\n"
      "\t\t\t<itemName>A&amp;B|C&gt;D</itemName>\r\n"
      "\t\t</category>\r\n"
      "\t</categories>\r\n"
      "\t<tag>가방,벨트</tag>\r\n"
      // A "]]>" of the description would end the section: the section is closed after "]]" and
      // a new one opened for ">", so that the text reads back unchanged.
      "\t<explanation><![CDATA[<p>튼튼한 <b>가방</b> & 벨트 ]]]]><![CDATA[></p>]]></explanation>\r\n"
      "</productHeader>\r\n";

// Belongs between kHeader and kBody. The codes are escaped like other plain text, and cclChange is
// written as a number while its two neighbours are Y or N.
const char *const kSaveOptions = "<saveOptions tempSave=\"Y\" lumetraButton=\"1\" miniViewer=\"0\" "
                                 "embeddingViewer=\"1\">\r\n"
                                 "\t<codes>a&lt;b</codes>\r\n"
                                 "\t<cclOptions cclUse=\"Y\" cclProfit=\"N\" cclChange=\"2\" />\r\n"
                                 "</saveOptions>\r\n";

// The items follow the order in which fillProduct adds the photographs. Coordinates and lengths
// have three decimals and scales four, always with a point. An unmeasured photograph has type 0
// and zeros for its line, and one without annotations has no comment element.
const char *const kBody = "<productBody>\r\n"
                          "<list>\r\n"
                          "\t<item>\r\n"
                          "\t\t<type>1</type>\r\n"
                          "\t\t<x1>100.000</x1>\r\n"
                          "\t\t<y1>200.500</y1>\r\n"
                          "\t\t<x2>400.000</x2>\r\n"
                          "\t\t<y2>200.500</y2>\r\n"
                          "\t\t<length>30.000</length>\r\n"
                          "\t\t<resize_list>\r\n"
                          "\t\t</resize_list>\r\n"
                          "\t</item>\r\n"
                          "\t<item>\r\n"
                          "\t\t<type>0</type>\r\n"
                          "\t\t<x1>0.000</x1>\r\n"
                          "\t\t<y1>0.000</y1>\r\n"
                          "\t\t<x2>0.000</x2>\r\n"
                          "\t\t<y2>0.000</y2>\r\n"
                          "\t\t<length>0.000</length>\r\n"
                          "\t\t<resize_list>\r\n"
                          "\t\t\t<resize no=\"1\" scale=\"0.5120\"/>\r\n"
                          "\t\t</resize_list>\r\n"
                          "\t\t<comment>\r\n"
                          "\t\t\t<list>\r\n"
                          "\t\t\t<item>\r\n"
                          "\t\t\t\t<x>12.500</x>\r\n"
                          "\t\t\t\t<y>30.250</y>\r\n"
                          "\t\t\t\t<text><![CDATA[첫째 ]]]]><![CDATA[> 끝]]></text>\r\n"
                          "\t\t\t</item>\r\n"
                          "\t\t\t<item>\r\n"
                          "\t\t\t\t<x>100.000</x>\r\n"
                          "\t\t\t\t<y>200.000</y>\r\n"
                          "\t\t\t\t<text><![CDATA[둘째]]></text>\r\n"
                          "\t\t\t</item>\r\n"
                          "\t\t\t</list>\r\n"
                          "\t\t</comment>\r\n"
                          "\t</item>\r\n"
                          "\t<item>\r\n"
                          "\t\t<type>0</type>\r\n"
                          "\t\t<x1>0.000</x1>\r\n"
                          "\t\t<y1>0.000</y1>\r\n"
                          "\t\t<x2>0.000</x2>\r\n"
                          "\t\t<y2>0.000</y2>\r\n"
                          "\t\t<length>0.000</length>\r\n"
                          "\t\t<resize_list>\r\n"
                          "\t\t</resize_list>\r\n"
                          "\t</item>\r\n"
                          "</list>\r\n"
                          "</productBody>\r\n"
                          "</product>\r\n";

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without that ending and
// runs the test once per row. The pairing goes by name alone, so the two must be renamed together.
class TestProductXml final : public QObject
{
    Q_OBJECT

private slots:
    void productIsWrittenExactly_data();
    void productIsWrittenExactly();
    void tempSaveLetter_data();
    void tempSaveLetter();
    void itemDecidesTheDownscale_data();
    void itemDecidesTheDownscale();
    void aListWithoutFragmentsStillWritesItsBlock();
};

void TestProductXml::productIsWrittenExactly_data()
{
    QTest::addColumn<bool>("withSaveOptions");
    QTest::addColumn<bool>("germanLocale");
    QTest::addColumn<QString>("xml");

    const QString plain = QString::fromUtf8(kHeader) + QString::fromUtf8(kBody);
    const QString withOptions = QString::fromUtf8(kHeader) + QString::fromUtf8(kSaveOptions) + QString::fromUtf8(kBody);
    QTest::newRow("without save options") << false << false << plain;
    QTest::newRow("with save options") << true << false << withOptions;
    // The expected text is the same as in the row before: a number such as 12.5 must come out as
    // 12.500 even where the locale would write a comma.
    QTest::newRow("with save options, German number format") << true << true << withOptions;
}

void TestProductXml::productIsWrittenExactly()
{
    QFETCH(bool, withSaveOptions);
    QFETCH(bool, germanLocale);
    QFETCH(QString, xml);
    COpenProduct product(QStringLiteral("/nonexistent"));
    fillProduct(product, withSaveOptions);

    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // the default is changed. Both locales are put back before the first QCOMPARE, because a
    // failing QCOMPARE returns from the function at once and would leave the German settings to
    // the tests that follow.
    const QLocale previous;
    if (germanLocale) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; QLocale's default is set either way
    }
    const QString written = ProductPackage::WriteProductXml(product, kCalibrated);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);

    // Line by line first, so that a difference shows where it is.
    const QStringList writtenLines = written.split(QStringLiteral("\r\n"));
    const QStringList expectedLines = xml.split(QStringLiteral("\r\n"));
    // The loop stops at the end of the shorter text, so it cannot notice lines that are missing or
    // left over at the end. The comparison of the whole texts after it does.
    for (int i = 0; i < std::min(writtenLines.size(), expectedLines.size()); ++i)
        QCOMPARE(writtenLines.at(i), expectedLines.at(i));
    QCOMPARE(written, xml);
}

void TestProductXml::tempSaveLetter_data()
{
    QTest::addColumn<int>("publicType");
    QTest::addColumn<QString>("letter");
    QTest::newRow("public") << 1 << "Y";
    QTest::newRow("private") << 2 << "N";
    QTest::newRow("temporary") << 3 << "T";
    // Zero, the value of a choice not made, is written like the temporary type and not as public
    // or private.
    QTest::newRow("never chosen") << 0 << "T";
}

void TestProductXml::tempSaveLetter()
{
    QFETCH(int, publicType);
    QFETCH(QString, letter);
    COpenProduct product(QStringLiteral("/nonexistent"));
    // Needed for the element to be written at all; the letter could not be found otherwise.
    product.Header().saveOptionsSet = true;
    product.Header().publicType = publicType;
    const QString xml = ProductPackage::WriteProductXml(product, {});
    QVERIFY(xml.contains(QStringLiteral("<saveOptions tempSave=\"%1\" ").arg(letter)));
}

// The sizes of the screen-scale examples: every photograph is saved no larger than needed.
void TestProductXml::itemDecidesTheDownscale_data()
{
    // A screen value of 0 stands for a screen that is not calibrated, and 0 pixelsPerMm for a
    // photograph without a measurement.
    QTest::addColumn<double>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<double>("scale"); // 0: not downscaled
    QTest::addColumn<QString>("resizeLine");

    // The longer side is brought to 2048 pixels: 2048 / 4000 = 0.512. The next row, with 1500
    // pixels, is already below that and keeps its size. Calibration alone changes nothing, as the
    // tall row shows with 2048 / 4096 = 0.5.
    QTest::newRow("uncalibrated, wide") << 0.0 << QSize(4000, 1000) << 0.0 << 0.512
                                        << "\t\t\t<resize no=\"1\" scale=\"0.5120\"/>\r\n";
    QTest::newRow("uncalibrated, small enough") << 0.0 << QSize(1500, 1000) << 0.0 << 0.0 << QString();
    QTest::newRow("calibrated, unmeasured, tall")
        << 3.613 << QSize(1024, 4096) << 0.0 << 0.5 << "\t\t\t<resize no=\"1\" scale=\"0.5000\"/>\r\n";
    QTest::newRow("calibrated, measured, three times true size is larger")
        << 3.613 << QSize(3000, 2000) << 10.0 << 0.0 << QString();
    // 6000 pixels at 100 per millimetre show 60 mm, which is 216.8 pixels on the screen and 650.3
    // at three times that. This is less than 1024, so 1024 decides, and 1024 / 6000 = 0.17067 is
    // rounded to 0.1707 in the text.
    QTest::newRow("calibrated, measured, fit box decides")
        << 3.613 << QSize(6000, 4000) << 100.0 << 1024.0 / 6000 << "\t\t\t<resize no=\"1\" scale=\"0.1707\"/>\r\n";
}

void TestProductXml::itemDecidesTheDownscale()
{
    QFETCH(double, screen);
    QFETCH(QSize, size);
    QFETCH(double, pixelsPerMm);
    QFETCH(double, scale);
    QFETCH(QString, resizeLine);
    CImgFile image;
    image.imageWidth = size.width();
    image.imageHeight = size.height();
    // The line is 300 pixels long, so its length in millimetres follows from the density: at 100
    // pixels per millimetre it is 3 mm.
    if (pixelsPerMm > 0)
        image.measurement = Measurement::FromPackage(QLineF(0, 0, 300, 0), 300 / pixelsPerMm);

    const QString xml = ProductPackage::WriteItemXml(image, {screen, screen});
    const TrueSize::Downscale downscale = ProductPackage::SaveDownscale(image, {screen, screen});
    QCOMPARE(downscale.needed, scale > 0);
    // The scale is looked at only when a downscale is needed; otherwise 0 takes its place, to
    // match the rows that expect none.
    QCOMPARE(downscale.needed ? downscale.scale : 0, scale);
    // With an empty resizeLine this demands that the closing tag follows the opening one directly,
    // so an unexpected resize entry fails the test too.
    QVERIFY(
        xml.contains(QStringLiteral("\t\t<resize_list>\r\n") + resizeLine + QStringLiteral("\t\t</resize_list>\r\n")));
    QVERIFY(xml.contains(QStringLiteral("\t\t<type>%1</type>\r\n").arg(pixelsPerMm > 0 ? 1 : 0)));
}

// The list holds an annotation but none that the XML can show. The comment block still appears,
// with an empty list inside, whereas the last item of kBody has no annotations and no block: what
// counts is whether the list is empty, not whether something in it gets written.
void TestProductXml::aListWithoutFragmentsStillWritesItsBlock()
{
    CImgFile image;
    image.annotations.AddTail(std::make_unique<CDrTextBox>());
    const QString xml = ProductPackage::WriteItemXml(image, {});
    QVERIFY(xml.endsWith(QStringLiteral(
        "\t\t</resize_list>\r\n\t\t<comment>\r\n\t\t\t<list>\r\n\t\t\t</list>\r\n\t\t</comment>\r\n\t</item>\r\n")));
}

// The Q_OBJECT class is defined in this source file, so the output of moc is included after it;
// without that the link would lack its meta-object.
QTEST_MAIN(TestProductXml)
#include "tst_productxml.moc"

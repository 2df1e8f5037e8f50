/*
 * Checks the XML that a list of annotations is written to and read from. Written blocks are
 * compared character by character, including tabs, line ends and rounding; reading goes through
 * readBack, which wraps a block in a photograph's item. Round trips write the list that was read
 * once more and compare the two texts. Text boxes are never part of the XML, though they do affect
 * whether a block is written.
 */
#include "annotationbuilders.h"
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drmgr.h"
#include "annotations/drtextbox.h"
#include "service/xmldocument.h"

#include <QLocale>
#include <QTest>

#include <clocale>

namespace {

// The text must come with its CDATA marks. QString::number writes a full stop whatever the default
// locale, and the arguments are filled in together, so a % in the text is left alone.
QString item(double x, double y, const QString &cdata)
{
    return QStringLiteral("\t\t\t<item>\r\n\t\t\t\t<x>%1</x>\r\n\t\t\t\t<y>%2</y>\r\n\t\t\t\t<text>%3</text>\r\n"
                          "\t\t\t</item>\r\n")
        .arg(QString::number(x, 'f', 3), QString::number(y, 'f', 3), cdata);
}

QString block(const QString &fragments)
{
    return QStringLiteral("\t\t<comment>\r\n\t\t\t<list>\r\n") + fragments
        + QStringLiteral("\t\t\t</list>\r\n\t\t</comment>\r\n");
}

// Reads a comment block the way the package reader meets it: inside a photograph's item.
void readBack(CDrMgr &list, const QString &commentBlock, NvXml::CXmlDocument &document)
{
    // A QVERIFY that fails here leaves only this helper; the calling case is marked as failed but
    // runs on.
    QVERIFY(document.LoadXml(QStringLiteral("<item>\r\n") + commentBlock + QStringLiteral("</item>")));
    list.ReadCommentXml(document.GetRoot());
}

} // namespace

class TestAnnotationXml final : public QObject
{
    Q_OBJECT

private slots:
    void blocksAreWrittenExactly_data();
    void blocksAreWrittenExactly();
    void numbersUseAFullStopInEveryLocale();
    void cdataEndInsideATextReadsBackTheSame();
    void readingTakesCommentsAndLines();
    void readingSkipsIncompleteChildren();
    void readingWithoutABlockEmptiesTheList();
};

// The shape number selects the list that the test builds; the row holds the exact text expected
// from it.
void TestAnnotationXml::blocksAreWrittenExactly_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("xml");

    // Without objects no block is written at all. With only a text box there is a block, but its
    // list is empty.
    QTest::newRow("empty list") << 0 << QString();
    QTest::newRow("only a text box") << 1
                                     << QStringLiteral(
                                            "\t\t<comment>\r\n\t\t\t<list>\r\n\t\t\t</list>\r\n\t\t</comment>\r\n");
    // Three decimals each time: 1234.5678 becomes 1234.568 and -3 becomes -3.000. The text box in
    // between leaves nothing behind, and markup in a text stays as typed inside CDATA.
    QTest::newRow("two comments around a text box")
        << 2
        << block(item(12.5, 1234.5678, QStringLiteral("<![CDATA[첫째 <b>&amp;</b>]]>"))
               + item(-3, 0, QStringLiteral("<![CDATA[]]>")));
    // The colour's hex digits are written as the number is stored, with red in the low byte, so
    // pure red reads #0000FF.
    QTest::newRow("a comment and a line")
        << 3
        << block(item(1, 2, QStringLiteral("<![CDATA[a\r\nb]]>"))
               + QStringLiteral("\t\t<Line x1=\"1.000\" y1=\"2.500\" x2=\"300.125\" y2=\"-4.000\" "
                                "color=\"#0000FF\" thickness=\"3\"/>\r\n"));
    // Positions in sixteenths of a pixel are common at power-of-two zooms; printf rounds their
    // exact ties to even.
    QTest::newRow("exact ties") << 4
                                << block(QStringLiteral("\t\t\t<item>\r\n\t\t\t\t<x>12.062</x>\r\n\t\t\t\t<y>0.312</y>"
                                                        "\r\n\t\t\t\t<text><![CDATA[]]></text>\r\n\t\t\t</item>\r\n"));
}

void TestAnnotationXml::blocksAreWrittenExactly()
{
    QFETCH(int, shape);
    QFETCH(QString, xml);
    CDrMgr list;
    if (shape == 1)
        list.AddTail(std::make_unique<CDrTextBox>());
    if (shape == 2) {
        addComment(list, 12.5, 1234.5678, QStringLiteral("첫째 <b>&amp;</b>"));
        list.AddTail(std::make_unique<CDrTextBox>());
        addComment(list, -3, 0, QString());
    }
    if (shape == 3) {
        addComment(list, 1, 2, QStringLiteral("a\r\nb"));
        addLine(list, QLineF(1, 2.5, 300.125, -4), 0x0000FF, 3); // pure red
    }
    // 12.0625 and 0.3125 are exact in binary and lie halfway between two thousandths. Going to the
    // even digit gives 12.062 and 0.312; rounding up would give 12.063 and 0.313.
    if (shape == 4)
        addComment(list, 12.0625, 0.3125, QString());
    QCOMPARE(list.WriteCommentXml(), xml);
}

void TestAnnotationXml::numbersUseAFullStopInEveryLocale()
{
    const QLocale previous;
    // German writes 1,500 for 1.500, so a number formatted with the locale would show a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; QLocale's default is set either way
    CDrMgr list;
    addComment(list, 1.5, 2.25, QStringLiteral("x"));
    addLine(list, QLineF(0.5, 1, 2, 3), 0x123456, 1);
    const QString xml = list.WriteCommentXml();
    // Both locales are put back before the checks, because a failed QVERIFY returns at once and
    // the later cases would run in German.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    QVERIFY(xml.contains(QStringLiteral("<x>1.500</x>")));
    QVERIFY(xml.contains(QStringLiteral("<y>2.250</y>")));
    QVERIFY(xml.contains(QStringLiteral("x1=\"0.500\"")));
    QVERIFY(xml.contains(QStringLiteral("color=\"#123456\"")));
}

void TestAnnotationXml::cdataEndInsideATextReadsBackTheSame()
{
    // The text holds ]]> twice, the mark that ends a CDATA section.
    const QString text = QStringLiteral("a]]>b]]]>>c");
    CDrMgr list;
    addComment(list, 3, 4, text);
    const QString xml = list.WriteCommentXml();
    // Each ]]> is cut between ]] and >: the section closes after the brackets and a new one opens
    // for the rest. The parts join to the same text when read.
    QVERIFY(xml.contains(QStringLiteral("<text><![CDATA[a]]]]><![CDATA[>b]]]]]><![CDATA[>>c]]></text>")));

    NvXml::CXmlDocument document;
    CDrMgr read;
    readBack(read, xml, document);
    QCOMPARE(read.GetCount(), 1);
    QCOMPARE(static_cast<const CDrComment *>(read.GetAt(0))->prop.m_strText, text);
    // Writing what was read must give the same text again, so saving repeatedly does not change a
    // package.
    QCOMPARE(read.WriteCommentXml(), xml);
}

void TestAnnotationXml::readingTakesCommentsAndLines()
{
    CDrMgr written;
    addComment(written, 10.25, 20.5, QStringLiteral("가격 표시\r\n둘째 줄"));
    addLine(written, QLineF(1, 2, 3, 4), 0x00FF80, 5);
    // A comment without text is kept, unlike one whose text element is missing.
    addComment(written, 0, 0, QString());

    NvXml::CXmlDocument document;
    CDrMgr list;
    // Reading replaces the list's contents, so this comment must be gone afterwards.
    addComment(list, 99, 99, QStringLiteral("replaced"));
    readBack(list, written.WriteCommentXml(), document);
    QCOMPARE(list.GetCount(), 3);
    QCOMPARE(list.GetAt(0)->GetType(), int(DRT_COMMENT));
    QCOMPARE(list.GetAt(1)->GetType(), int(DRT_LINE));
    const auto *line = static_cast<const CDrLine *>(list.GetAt(1));
    QCOMPARE(QLineF(line->x1, line->y1, line->x2, line->y2), QLineF(1, 2, 3, 4));
    // The three colour bytes differ, so reading them in the wrong order would be noticed.
    QCOMPARE(line->prop.m_color, 0x00FF80);
    QCOMPARE(line->prop.m_nThickness, 5);
    QCOMPARE(list.WriteCommentXml(), written.WriteCommentXml());
}

void TestAnnotationXml::readingSkipsIncompleteChildren()
{
    // One child of four survives: the first has no text, the third no y2, and the fourth a colour
    // that is not in the #RRGGBB form. The second counts in spite of its name, since x, y and text
    // are all present.
    const QString xml = block(QStringLiteral("\t\t\t<item><x>1</x><y>2</y></item>\r\n") // no text
        + QStringLiteral("\t\t\t<note><x></x><y>7</y><text>t</text></note>\r\n") // any name
        + QStringLiteral("\t\t<Line x1=\"1\" y1=\"2\" x2=\"3\" color=\"#000000\" thickness=\"1\"/>\r\n")
        + QStringLiteral("\t\t<Line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" color=\"red\" thickness=\"1\"/>\r\n"));
    NvXml::CXmlDocument document;
    CDrMgr list;
    readBack(list, xml, document);
    QCOMPARE(list.GetCount(), 1);
    const auto *comment = static_cast<const CDrComment *>(list.GetAt(0));
    QCOMPARE(QPointF(comment->x, comment->y), QPointF(0, 7)); // an empty number reads as 0
    QCOMPARE(comment->prop.m_strText, QStringLiteral("t"));
}

void TestAnnotationXml::readingWithoutABlockEmptiesTheList()
{
    NvXml::CXmlDocument document;
    CDrMgr list;
    addComment(list, 1, 1, QStringLiteral("old"));
    // No comment element at all: the old comment must still go, or it would end up on a photograph
    // that has none.
    readBack(list, QStringLiteral("<type>1</type>"), document);
    QCOMPARE(list.GetCount(), 0);
    addComment(list, 1, 1, QStringLiteral("old"));
    // The block is there but has no list inside; the result is the same.
    readBack(list, QStringLiteral("<comment><other/></comment>"), document);
    QCOMPARE(list.GetCount(), 0);
}

// Supplies main() with the application object. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAnnotationXml)
#include "tst_annotationxml.moc"

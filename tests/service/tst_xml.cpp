/*
 * Checks the XML reader that turns text or a file into a tree of nodes. One group of tests reads
 * and extends small trees: finding children, joining text, converting numbers and falling back to
 * defaults. The other feeds in documents that must be refused for their syntax, document type,
 * size, depth or encoding, and looks at the state the document is left in. LoadXml() takes text
 * already decoded, while Load() reads bytes from a file, so the encoding rules are tested through
 * files in a TestEnvironment.
 */
#include "service/xmldocument.h"
#include "testenvironment.h"

#include <QTest>

using namespace NvXml;

namespace {

// A null result stands for text that did not load. Tests that use the result without checking it
// rely on their text being well formed.
std::shared_ptr<CXmlNode> rootOf(CXmlDocument &document, const QString &text)
{
    if (!document.LoadXml(text))
        return nullptr;
    return document.GetRoot();
}

} // namespace

class TestXml final : public QObject
{
    Q_OBJECT

private slots:
    void childByLocalName();
    void childWithCreate();
    void childrenAreElementsOnly();
    void textIncludesCdataAndDescendants();
    void numbersAndAttributes_data();
    void numbersAndAttributes();
    void readChildHelpers();
    void malformedTextFails();
    void missingFileChangesNothing();
    void documentTypesAreRefused_data();
    void documentTypesAreRefused();
    void predefinedEntitiesAreExpanded();
    void oversizedDocumentsAreRefused();
    void deepDocumentsAreRefused();
    void filesMustBeUtf8_data();
    void filesMustBeUtf8();
    void nodesOutliveTheirDocument();
};

// The search compares the name without its prefix, respects case and returns the first match in
// document order: ns:Result wins over the later Result, and result is passed over. GetName() still
// gives the prefix.
void TestXml::childByLocalName()
{
    CXmlDocument document;
    const auto root = rootOf(document,
        QStringLiteral(
            R"(<r xmlns:ns="urn:x"><ns:Result>ok</ns:Result><result>low</result><Result>second</Result></r>)"));
    QVERIFY(IsPresent(root));
    QCOMPARE(root->GetChild(QStringLiteral("Result"))->GetText(), QStringLiteral("ok"));
    QCOMPARE(root->GetChild(QStringLiteral("Result"))->GetName(), QStringLiteral("ns:Result"));
    QVERIFY(!IsPresent(root->GetChild(QStringLiteral("RESULT"))));
    // An apostrophe cannot occur in an element name; asking for one must find nothing and not
    // upset the search.
    QVERIFY(!IsPresent(root->GetChild(QStringLiteral("it's"))));
    // A node with nothing behind it can still be asked for a child, so lookups can be chained
    // without a check at each step.
    QVERIFY(!IsPresent(CXmlNode().GetChild(QStringLiteral("Result"))));
}

void TestXml::childWithCreate()
{
    CXmlDocument document;
    const auto root = rootOf(document, QStringLiteral("<item><name>a</name></item>"));
    // With true as second argument, a missing child is added as the last element and returned
    // empty; an existing one is returned as it is.
    const auto created = root->GetChild(QStringLiteral("itemID"), true);
    QVERIFY(IsPresent(created));
    QCOMPARE(created->GetText(), QString());
    QCOMPARE(root->GetChildren()->GetCount(), 2);
    QCOMPARE(root->GetChildren()->GetItem(1)->GetName(), QStringLiteral("itemID"));
    root->GetChild(QStringLiteral("itemID"), true);
    QCOMPARE(root->GetChildren()->GetCount(), 2); // the second call finds the first
}

void TestXml::childrenAreElementsOnly()
{
    CXmlDocument document;
    // Text, the comment and the processing instruction take no index, so b is item 1 although
    // other nodes stand between it and a.
    const auto root = rootOf(document, QStringLiteral("<r>text<a/><!-- c --><?pi x?><b/>more</r>"));
    const auto children = root->GetChildren();
    QCOMPARE(children->GetCount(), 2);
    QCOMPARE(children->GetItem(0)->GetName(), QStringLiteral("a"));
    QCOMPARE(children->GetItem(1)->GetName(), QStringLiteral("b"));
    QVERIFY(!IsPresent(children->GetItem(2)));
    QVERIFY(!IsPresent(children->GetItem(-1)));
    // A default-built list counts -1 and not 0; a loop that runs while the index is below the
    // count still does nothing.
    QCOMPARE(CXmlNodes().GetCount(), -1);
}

void TestXml::textIncludesCdataAndDescendants()
{
    CXmlDocument document;
    // In e, the markup inside CDATA stays literal text and the plain text after it is joined on.
    // In n, the text of the nested element is put in its place, giving a + b + c.
    const auto root
        = rootOf(document, QStringLiteral("<r><e><![CDATA[<b>설명</b> & ]]>tail</e><n>a<i>b</i>c</n><w>  </w></r>"));
    QCOMPARE(root->GetChild(QStringLiteral("e"))->GetText(), QStringLiteral("<b>설명</b> & tail"));
    QCOMPARE(root->GetChild(QStringLiteral("n"))->GetText(), QStringLiteral("abc"));
    QCOMPARE(root->GetChild(QStringLiteral("w"))->GetText(), QString()); // white space only is dropped
}

// Conversion reads the leading number and ignores the rest: " 42abc" gives 42. The default applies
// to empty or missing input alone, so the text "x" gives 0.0 and not -7. GetInt() cuts towards
// zero, -12.625 to -12, and gives 0 for 99999999999, which is beyond the int range but fits a
// double.
void TestXml::numbersAndAttributes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("number"); // GetDouble(-7)
    QTest::addColumn<int>("typeAttribute"); // GetAttributeInt("type", -1)

    QTest::newRow("digits then letters") << QStringLiteral("<v> 42abc</v>") << 42 << 42.0 << -1;
    QTest::newRow("empty") << QStringLiteral("<v/>") << 0 << -7.0 << -1;
    QTest::newRow("signed decimal") << QStringLiteral("<v type=\"3\">-12.625</v>") << -12 << -12.625 << 3;
    QTest::newRow("plus sign") << QStringLiteral("<v type=\"+2x\">+7</v>") << 7 << 7.0 << 2;
    QTest::newRow("empty attribute") << QStringLiteral("<v type=\"\">x</v>") << 0 << 0.0 << -1;
    QTest::newRow("too large") << QStringLiteral("<v>99999999999</v>") << 0 << 99999999999.0 << -1;
}

void TestXml::numbersAndAttributes()
{
    QFETCH(QString, element);
    QFETCH(int, integer);
    QFETCH(double, number);
    QFETCH(int, typeAttribute);

    CXmlDocument document;
    const auto node = rootOf(document, element);
    QCOMPARE(node->GetInt(), integer);
    QCOMPARE(node->GetDouble(-7), number);
    QCOMPARE(node->GetAttributeInt(QStringLiteral("type"), -1), typeAttribute);
    QCOMPARE(node->GetAttribute(QStringLiteral("none"), QStringLiteral("dflt")), QStringLiteral("dflt"));
}

void TestXml::readChildHelpers()
{
    CXmlDocument document;
    const auto root = rootOf(document, QStringLiteral("<c><text>안녕</text><x>1.5</x></c>"));
    QString text = QStringLiteral("kept");
    double value = 9;
    QVERIFY(ReadChildText(root, QStringLiteral("text"), text));
    QCOMPARE(text, QStringLiteral("안녕"));
    // The two helpers differ when the child is missing: the text variable keeps its old value,
    // while the number further down is set to 0.
    QVERIFY(!ReadChildText(root, QStringLiteral("y"), text));
    QCOMPARE(text, QStringLiteral("안녕"));
    QVERIFY(ReadChildDouble(root, QStringLiteral("x"), value));
    QCOMPARE(value, 1.5);
    QVERIFY(!ReadChildDouble(root, QStringLiteral("y"), value));
    QCOMPARE(value, 0.0);
}

void TestXml::malformedTextFails()
{
    CXmlDocument document;
    QVERIFY(!document.LoadXml(QStringLiteral("<r><a></r>")));
    QVERIFY(!IsPresent(document.GetRoot()));
    QVERIFY(!document.LoadXml(QString()));
}

void TestXml::missingFileChangesNothing()
{
    TestEnvironment env;
    CXmlDocument document;
    const QString path
        = env.writeFile(QStringLiteral("a.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>1</a>");
    QVERIFY(document.Load(path));
    // A file that cannot be read leaves the earlier path and tree in place, so a document that is
    // already open survives the attempt.
    QVERIFY(!document.Load(env.path(QStringLiteral("missing.xml"))));
    QCOMPARE(document.Path(), path);
    QCOMPARE(document.GetRoot()->GetName(), QStringLiteral("a"));
}

// No product or answer needs a document type; one that declares entities would otherwise leave
// "&x;" in the texts, to be shown and uploaded again.
void TestXml::documentTypesAreRefused_data()
{
    QTest::addColumn<QString>("text");
    // The test function replaces %1 with the path of a file it has written, so the entity points
    // at something that could really be read.
    QTest::newRow("external entity") << QStringLiteral(
        "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://%1'>]><r><a>&x;</a></r>");
    QTest::newRow("internal entity") << QStringLiteral("<!DOCTYPE r [<!ENTITY y 'boom'>]><r><b>&y;</b></r>");
    QTest::newRow("plain declaration") << QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE r><r/>");
}

void TestXml::documentTypesAreRefused()
{
    QFETCH(QString, text);
    TestEnvironment env;
    const QString secret = env.writeFile(QStringLiteral("secret.txt"), "TOPSECRET");
    CXmlDocument document;
    // arg() is called only where the placeholder exists, since QString warns about an argument it
    // cannot place.
    QVERIFY(!document.LoadXml(text.contains(QLatin1String("%1")) ? text.arg(secret) : text));
    QVERIFY(!IsPresent(document.GetRoot()));
    QVERIFY(!document.Load(env.writeFile(QStringLiteral("d.xml"), text.toUtf8())));
}

void TestXml::predefinedEntitiesAreExpanded()
{
    CXmlDocument document;
    // These need no document type: lt and amp are built into XML, and 54620 is the decimal code
    // point of 한.
    QVERIFY(document.LoadXml(QStringLiteral("<r><b>&lt;&amp;&#54620;</b></r>")));
    QCOMPARE(document.GetRoot()->GetChild(QStringLiteral("b"))->GetText(), QStringLiteral("<&한"));
}

void TestXml::oversizedDocumentsAreRefused()
{
    TestEnvironment env;
    // 17 MiB is refused and 1 MiB, below, is accepted. The test brackets the limit without fixing
    // its exact value.
    const QByteArray huge = "<r>" + QByteArray(17 * 1024 * 1024, 'a') + "</r>";
    CXmlDocument document;
    QVERIFY(!document.LoadXml(QString::fromLatin1(huge)));
    QVERIFY(!document.Load(env.writeFile(QStringLiteral("big.xml"), huge)));
    QVERIFY(document.LoadXml(QStringLiteral("<r>") + QString(1024 * 1024, QLatin1Char('a')) + QStringLiteral("</r>")));
}

// The limit is on nesting, not on size: a wide document of the same bytes still reads.
void TestXml::deepDocumentsAreRefused()
{
    const auto nested = [](int depth) {
        return QString(QStringLiteral("<a>").repeated(depth) + QStringLiteral("x") + QStringLiteral("</a>").repeated(depth));
    };
    CXmlDocument document;
    // 256 levels are the deepest document accepted; one more is refused.
    QVERIFY(document.LoadXml(nested(256)));
    QCOMPARE(document.GetRoot()->GetText(), QStringLiteral("x"));
    QVERIFY(!document.IsTooDeep());
    QVERIFY(!document.LoadXml(nested(257)));
    QVERIFY(document.IsTooDeep());
    // The tree from the successful load is gone after the refusal. GetRoot() still returns a node
    // that can be called, but an empty one.
    QVERIFY(document.GetRoot()->IsEmpty());
    // A depth at which recursion per level could exhaust the stack; the refusal has to come before
    // that.
    QVERIFY(!document.LoadXml(nested(200000)));
    QVERIFY(document.IsTooDeep());
    // 400001 elements but only three levels. The load also has to clear the flag left by the
    // refusal before it.
    QVERIFY(document.LoadXml(QStringLiteral("<r>") + QStringLiteral("<a><b/></a>").repeated(200000) + QStringLiteral("</r>")));
    QVERIFY(!document.IsTooDeep());
}

// Anything else would be shown with replacement characters and saved back changed.
void TestXml::filesMustBeUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("UTF-8") << QByteArray("<r>\xea\xb0\x80\xeb\xb0\xa9</r>") << true;
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf<r>\xea\xb0\x80</r>") << true;
    QTest::newRow("a stray continuation byte") << QByteArray("<r>a\x80</r>") << false;
    QTest::newRow("a sequence cut short") << QByteArray("<r>\xea\xb0</r>") << false;
    // The root element is already complete here, so the check has to cover the bytes after it as
    // well.
    QTest::newRow("cut short at the end") << QByteArray("<r/>\xea") << false;
    // C0 AF spells "/" in two bytes where one is enough; UTF-8 allows the shortest form only.
    QTest::newRow("an overlong slash") << QByteArray("<r>\xc0\xaf</r>") << false;
    QTest::newRow("an encoded surrogate") << QByteArray("<r>\xed\xa0\x80</r>") << false;
    // Declaring another encoding does not help: the byte E9 followed by "<" is not valid UTF-8.
    QTest::newRow("Latin-1, declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xe9</r>")
                                       << false;
    // The length is given because the text contains zero bytes; without it the array would end at
    // the first one, after three bytes.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe<\0r\0/\0>\0", 10) << false;
}

void TestXml::filesMustBeUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loaded);
    TestEnvironment env;
    CXmlDocument document;
    QCOMPARE(document.Load(env.writeFile(QStringLiteral("a.xml"), bytes)), loaded);
    // Every refused row fails because of its encoding, so the flag must be the exact opposite of
    // the result.
    QCOMPARE(document.IsNotUtf8(), !loaded);
    QCOMPARE(IsPresent(document.GetRoot()), loaded);
    if (loaded)
        QCOMPARE(document.GetRoot()->GetName(), QStringLiteral("r"));
}

// The document and the root's pointer are both gone when the text is read, so a node must itself
// keep the tree it belongs to alive.
void TestXml::nodesOutliveTheirDocument()
{
    std::shared_ptr<CXmlNode> node;
    {
        CXmlDocument document;
        node = rootOf(document, QStringLiteral("<r><k>v</k></r>"))->GetChild(QStringLiteral("k"));
    }
    QCOMPARE(node->GetText(), QStringLiteral("v"));
}

// No application object is created; these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestXml)
#include "tst_xml.moc"

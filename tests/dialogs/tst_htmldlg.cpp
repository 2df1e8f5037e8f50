/*
 * Drives the HTML dialog as a user would, with mouse clicks on its buttons and a paste from the
 * clipboard, and checks what it hands back. Most tests open a dialog, wait until its text is
 * loaded, select a word, click, and then read the result code and the returned HTML. Formatting is
 * judged by parsing that HTML into a fresh document, so the exact markup does not matter. Where
 * text must come back untouched, the strings themselves are compared.
 */
#include "dialogs/htmldlg.h"
#include "dialogs/obhtmleditview.h"
#include "dialogs/safehtml.h"
#include "localhttpserver.h"
#include "skin/obimgbutton.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <atomic>

namespace {

const QString kTwoWords = QStringLiteral("<p>원목 탁자</p>");

// The format of the first character of word in html, read back as a document would.
QTextCharFormat formatOf(const QString &html, const QString &word)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor = document.find(word);
    // A cursor reports the format of the character before it, so it has to stand just after the
    // word's first character. For a word starting at position 3 it goes to 4; left at 3 it would
    // report the space in front.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// The horizontal mask includes the absolute flag, so that is removed separately; a right-aligned
// paragraph then equals plain AlignRight. A paragraph with no alignment of its own reads as
// AlignLeft.
Qt::Alignment alignmentOf(const QString &html, const QString &word)
{
    QTextDocument document;
    document.setHtml(html);
    // HTML's "right" reads back as absolute; which way text runs does not matter here.
    return document.find(word).blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
}

// The picture is built in memory and is the same on each call, so the paste test can put this
// address in its page and later look the image up under it.
QString pngDataUrl()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

// The HTML description editor on its own: what it opens with, what its buttons do, what OK and
// Cancel hand back, and what pasted HTML may keep.
class TestHtmlDlg final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and data row, failed ones included, so no dialog
    // outlives its test.
    void cleanup() { m_dialog.reset(); }

    void opensEmptyOnTheInitialDocument();
    void unchangedTextComesBackAsGiven();
    void okBeforeTheTextIsShownKeepsIt();
    void buttonsFormatTheSelection_data();
    void buttonsFormatTheSelection();
    void boldTwiceIsPlainAgain();
    void cancelReturnsTheTextAsGiven();
    void pastedHtmlNeitherRunsNorFetches();
    void onlyLocalSourcesLoad_data();
    void onlyLocalSourcesLoad();

private:
    CHtmlDlg &open(const QString &html);
    // Like click(), this needs an earlier open() in the same test, as there is no dialog before
    // it.
    CObHtmlEditView &view() const { return *m_dialog->GetView(); }
    void click(int id) { QTest::mouseClick(m_dialog->GetButton(id), Qt::LeftButton); }
    void select(const QString &word);

    std::unique_ptr<CHtmlDlg> m_dialog;
};

// Returns without waiting for the text to load. One test needs exactly that early moment; the
// others wait for it themselves.
CHtmlDlg &TestHtmlDlg::open(const QString &html)
{
    m_dialog = std::make_unique<CHtmlDlg>();
    m_dialog->SetHtmlText(html);
    m_dialog->show();
    return *m_dialog;
}

// Takes the first match in the document and leaves it selected, so the next button click acts on
// that word.
void TestHtmlDlg::select(const QString &word)
{
    view().setTextCursor(view().document()->find(word));
}

void TestHtmlDlg::opensEmptyOnTheInitialDocument()
{
    open(QString());
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("HTML Editor"));
    // Loading finishes after show() returns, so this keeps the event loop running until it is done
    // or times out.
    QTRY_VERIFY(m_dialog->IsLoaded());
    // Empty input is replaced by a starting document, which has markup but no visible text.
    QCOMPARE(view().GetSource(), CHtmlDlg::kInitialDocument);
    QVERIFY(view().toPlainText().isEmpty());
    // New text is written in the editor's 12-pixel face, not in the dialog's.
    QCOMPARE(view().document()->defaultFont().pixelSize(), 12);
}

void TestHtmlDlg::unchangedTextComesBackAsGiven()
{
    // The seller's own markup is not rewritten when nothing was edited.
    const QString html = QStringLiteral("<P>원목 <B>탁자</B></P>");
    open(html);
    QTRY_COMPARE(view().toPlainText(), QStringLiteral("원목 탁자"));
    // The bold word shows that the markup was really parsed. The text handed back must still be
    // the given string with its capital tags, which a document written out by Qt would not match.
    QVERIFY(formatOf(view().toHtml(), QStringLiteral("탁자")).fontWeight() == QFont::Bold);
    click(CHtmlDlg::kOkId);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->GetHtmlText(), html);
}

void TestHtmlDlg::okBeforeTheTextIsShownKeepsIt()
{
    open(kTwoWords);
    // Makes sure the click below falls before loading. The view does not hold the text yet, so
    // taking the result from it would lose what the seller had.
    QVERIFY(!m_dialog->IsLoaded());
    click(CHtmlDlg::kOkId);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->GetHtmlText(), kTwoWords);
}

// Each row pairs a button with a check to run on the returned HTML. The two helpers wrap different
// lambdas in one std::function type, since a data column holds a single type.
void TestHtmlDlg::buttonsFormatTheSelection_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<std::function<bool(const QString &)>>("formatted");
    const auto format = [](auto test) {
        return std::function<bool(const QString &)>(
            [test](const QString &html) { return test(formatOf(html, QStringLiteral("탁자"))); });
    };
    const auto aligned = [](Qt::Alignment alignment) {
        // The alignment is captured by value because the check runs long after this function has
        // returned.
        return std::function<bool(const QString &)>(
            [alignment](const QString &html) { return alignmentOf(html, QStringLiteral("탁자")) == alignment; });
    };
    QTest::newRow("B") << CHtmlDlg::kBoldId
                       << format([](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; });
    QTest::newRow("I") << CHtmlDlg::kItalicId << format([](const QTextCharFormat &f) { return f.fontItalic(); });
    QTest::newRow("U") << CHtmlDlg::kUnderlineId << format([](const QTextCharFormat &f) { return f.fontUnderline(); });
    QTest::newRow("left") << CHtmlDlg::kAlignLeftId << aligned(Qt::AlignLeft);
    QTest::newRow("cent") << CHtmlDlg::kAlignCentreId << aligned(Qt::AlignHCenter);
    QTest::newRow("right") << CHtmlDlg::kAlignRightId << aligned(Qt::AlignRight);
}

void TestHtmlDlg::buttonsFormatTheSelection()
{
    QFETCH(int, button);
    QFETCH(std::function<bool(const QString &)>, formatted);
    // Centred to start with, so that aligning left is a change too.
    open(QStringLiteral("<p align=\"center\">원목 탁자</p><p>다리</p>"));
    QTRY_VERIFY(m_dialog->IsLoaded());
    // Only the second word is selected. Character buttons should change just that word, while
    // alignment applies to the whole paragraph around it.
    select(QStringLiteral("탁자"));
    click(button);
    click(CHtmlDlg::kOkId);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    const QString html = m_dialog->GetHtmlText();
    QVERIFY2(formatted(html), qPrintable(html));
    // Only the selection: the word before it and the next paragraph are as they were.
    const QTextCharFormat before = formatOf(html, QStringLiteral("원목"));
    QVERIFY(before.fontWeight() != QFont::Bold && !before.fontItalic() && !before.fontUnderline());
    // The second paragraph has no alignment of its own and reads as left, so a centre or right
    // setting that spread to it would show here.
    QCOMPARE(alignmentOf(html, QStringLiteral("다리")), Qt::AlignLeft);
}

// The word starts out bold, so the first click takes bold off and the second puts it back. The
// selection survives the first click, so the word is not selected again.
void TestHtmlDlg::boldTwiceIsPlainAgain()
{
    open(QStringLiteral("<p>원목 <b>탁자</b></p>"));
    QTRY_VERIFY(m_dialog->IsLoaded());
    select(QStringLiteral("탁자"));
    click(CHtmlDlg::kBoldId);
    QVERIFY(formatOf(view().toHtml(), QStringLiteral("탁자")).fontWeight() != QFont::Bold);
    click(CHtmlDlg::kBoldId);
    QVERIFY(formatOf(view().toHtml(), QStringLiteral("탁자")).fontWeight() == QFont::Bold);
}

void TestHtmlDlg::cancelReturnsTheTextAsGiven()
{
    open(kTwoWords);
    QTRY_VERIFY(m_dialog->IsLoaded());
    select(QStringLiteral("탁자"));
    // A real change is made first, so that handing back the given text proves the edit was
    // dropped.
    click(CHtmlDlg::kBoldId);
    click(CHtmlDlg::kCancelId);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialog->GetHtmlText(), kTwoWords);
}

void TestHtmlDlg::pastedHtmlNeitherRunsNorFetches()
{
    LocalHttpServer web;
    // Atomic because the server's handlers run on other threads than the test.
    std::atomic<int> requests = 0;
    // The pattern matches any path, so a fetch of any address on this server is counted, whichever
    // element caused it.
    web.server().Get(".*", [&requests](const httplib::Request &, httplib::Response &res) {
        ++requests;
        res.set_content("body { color: red }", "text/css");
    });
    QVERIFY(web.start());
    // The page mixes what must go with what must stay. A linked style sheet, an import and a
    // picture point at the counting server; a script, two event handlers and a script link try to
    // run code. Bold text, an ordinary link and an embedded picture should survive.
    const QString page = QStringLiteral(
        "<html><head><link rel=\"stylesheet\" href=\"%1\"><style>@import url(\"%2\");</style>"
        "<script>document.write('SCRIPT-RAN')</script></head>"
        "<body onload=\"alert('LOADED')\"><p onclick=\"alert('CLICKED')\"><b>굵은 글씨</b> 보통 글씨</p>"
        "<p><img src=\"%3\" width=\"40\" height=\"30\"><img src=\"%4\"></p>"
        "<p><a href=\"javascript:alert('LINKED')\">위험한 링크</a> <a href=\"https://example.com/\">상점</a></p>"
        "</body></html>")
                             .arg(web.url("/sheet.css"), web.url("/imported.css"), web.url("/photo.jpg"), pngDataUrl());
    open(QString());
    QTRY_VERIFY(m_dialog->IsLoaded());
    auto *mime = new QMimeData;
    mime->setHtml(page);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    view().paste();
    // Drawing lays the pasted pictures out, which is when a document asks for them.
    view().grab();

    const QString html = view().toHtml();
    // One trace for each way in: the script's output, its tag, the event handlers and the link
    // scheme. Case is ignored, so a change of capitals cannot hide one.
    for (const char *trace : {"SCRIPT-RAN", "<script", "alert", "javascript"})
        QVERIFY2(!html.contains(QLatin1String(trace), Qt::CaseInsensitive), trace);
    // Cleaning must not flatten the text: the bold word stays bold and its neighbour stays plain.
    QVERIFY(formatOf(html, QStringLiteral("굵은")).fontWeight() == QFont::Bold);
    QVERIFY(formatOf(html, QStringLiteral("보통")).fontWeight() != QFont::Bold);
    // The ordinary link is still a link, while the words of the script link remain without one.
    QVERIFY(formatOf(html, QStringLiteral("상점")).isAnchor());
    QVERIFY(!formatOf(html, QStringLiteral("위험한")).isAnchor());
    // The local picture is shown, the remote one is kept as a reference but never fetched.
    QVERIFY(!view().document()->resource(QTextDocument::ImageResource, QUrl(pngDataUrl())).isNull());
    QVERIFY(html.contains(web.url("/photo.jpg")));
    QCOMPARE(requests.load(), 0);
}

void TestHtmlDlg::onlyLocalSourcesLoad_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("local");
    // Only the address is judged, so the data need not be a real picture.
    QTest::newRow("data") << "data:image/png;base64,AAAA" << true;
    QTest::newRow("local file") << "file:///home/seller/photo.jpg" << true;
    QTest::newRow("http") << "http://shop.example/photo.jpg" << false;
    // QUrl lower-cases the scheme, so capitals make no difference.
    QTest::newRow("https in capitals") << "HTTPS://shop.example/photo.jpg" << false;
    // This form names a host but no scheme, and a page would fetch it over its own protocol.
    QTest::newRow("no scheme") << "//shop.example/photo.jpg" << false;
    QTest::newRow("relative") << "images/photo.jpg" << false;
    // The scheme is file, but the address names a host, so the scheme alone cannot decide.
    QTest::newRow("file on another computer") << "file://server/share/photo.jpg" << false;
}

// Asks the rule directly, without a dialog, so each form of address is tested on its own.
void TestHtmlDlg::onlyLocalSourcesLoad()
{
    QFETCH(QString, source);
    QFETCH(bool, local);
    QCOMPARE(SafeHtml::IsLocalSource(QUrl(source)), local);
}

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHtmlDlg)
#include "tst_htmldlg.moc"

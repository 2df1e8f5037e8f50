/*
 * Checks the share dialog for one fixed host, item and upload answer: the snippets it opens with,
 * how a clicked or typed size changes them, and what the copy buttons put on the clipboard. init()
 * builds a new dialog and waits until its window is active, because typeAndLeave() depends on
 * keyboard focus. The size tests get their cases from the data functions and compare short texts
 * such as "640x360" that sizeOf() cuts out of a snippet. The last test compares button positions
 * with the pixels of the background picture.
 */
#include "dialogs/sharedlg.h"
#include "dialogs/sharesnippets.h"
#include "skin/obimgbutton.h"
#include "skin/pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

const QString kHost = QStringLiteral("H");
const QString kItem = QStringLiteral("77");
// The three keys differ and none is part of another, so contains() tells exactly which one a
// snippet carries.
const CUploadAnswer kAnswer {true, QStringLiteral("http://H/77_0001.lmi"), QStringLiteral("http://H/d"),
    QStringLiteral("KEYONE"), QStringLiteral("KEYTWO"), QStringLiteral("KEYTHREE")};

// Joins the first width and height values of a snippet as "560x315". Both attributes must be
// present: indexOf() gives -1 for a missing one, and the text would then be cut from the wrong
// place.
QString sizeOf(const QString &snippet)
{
    const qsizetype width = snippet.indexOf(QStringLiteral("width=\""));
    const qsizetype height = snippet.indexOf(QStringLiteral("height=\""));
    // 7 and 8 are the lengths of the searched texts, opening quote included. With the width
    // attribute at position 20 and the value 560, the digits start at 27 and the closing quote is
    // at 30, so 30 - 20 - 7 = 3 characters are taken.
    return snippet.mid(width + 7, snippet.indexOf(QLatin1Char('"'), width + 7) - width - 7) + QLatin1Char('x')
        + snippet.mid(height + 8, snippet.indexOf(QLatin1Char('"'), height + 8) - height - 8);
}

} // namespace

// The share codes: the detail address, the viewer and mini viewer in their sizes, and copying.
class TestShareDlg final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheFirstChoices();
    void offeredSizes_data();
    void offeredSizes();
    void typedSizes_data();
    void typedSizes();
    void copies();
    void buttonsHideNothingOfTheBackground();

private:
    // Types into a size field and leaves it, as the seller does.
    void typeAndLeave(int fieldId, const QString &text);

    // Rebuilt for each test function and data row, so no chosen or typed size carries over.
    std::unique_ptr<CShareDlg> m_dialog;
};

void TestShareDlg::init()
{
    m_dialog = std::make_unique<CShareDlg>(kHost, kItem, kAnswer);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    m_dialog->activateWindow();
    // Widgets get keyboard focus in an active window; without this wait the hasFocus() check in
    // typeAndLeave() could time out.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void TestShareDlg::cleanup()
{
    m_dialog.reset();
}

void TestShareDlg::typeAndLeave(int fieldId, const QString &text)
{
    QLineEdit *field = m_dialog->GetSizeField(fieldId);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    // Clears the selected old text. With an empty text keyClicks() sends nothing, so this key
    // alone produces the empty field of the row "empty viewer height is ignored".
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    // Moves the focus to a field other than the one typed into: from the mini viewer's height to
    // the viewer's width, from any other field to the mini viewer's height. Focusing the same
    // field again would not leave it, and the wait below would fail.
    m_dialog
        ->GetSizeField(
            CShareDlg::kMiniViewerHeightId == fieldId ? CShareDlg::kViewerWidthId : CShareDlg::kMiniViewerHeightId)
        ->setFocus();
    QTRY_VERIFY(!field->hasFocus());
}

void TestShareDlg::opensWithTheFirstChoices()
{
    QCOMPARE(m_dialog->GetAddress(), QStringLiteral("http://H/GetProductDtlAction.olm?itemId=77&viewMode=0"));
    QCOMPARE(m_dialog->GetViewerSnippet(),
        ShareSnippets::Fill(ShareSnippets::ViewerTemplate(), kHost, {560, 315}, kItem, kAnswer.key1));
    QVERIFY(m_dialog->GetRadio(CShareDlg::kButtonImage1Id)->isChecked());
    QVERIFY(m_dialog->GetRadio(CShareDlg::kViewerSize1Id)->isChecked());
    QVERIFY(m_dialog->GetRadio(CShareDlg::kMiniViewerSize1Id)->isChecked());
    QCOMPARE(sizeOf(m_dialog->GetMiniViewerSnippet()), QStringLiteral("200x200"));
    // The mini viewer carries key2, the viewer key1; key3 goes nowhere.
    QVERIFY(m_dialog->GetMiniViewerSnippet().contains(QStringLiteral("key=KEYTWO")));
    QVERIFY(!m_dialog->GetMiniViewerSnippet().contains(QStringLiteral("KEYONE")));
    QVERIFY(!m_dialog->GetViewerSnippet().contains(QStringLiteral("KEYTWO")));
    QVERIFY(!m_dialog->GetViewerSnippet().contains(QStringLiteral("KEYTHREE")));
    // The fields open with numbers of their own, 500 and 250, while the snippets use the checked
    // sizes 560x315 and 200x200. Field text therefore does not count until a size is typed.
    QCOMPARE(m_dialog->GetSizeField(CShareDlg::kViewerWidthId)->text(), QStringLiteral("500"));
    QCOMPARE(m_dialog->GetSizeField(CShareDlg::kMiniViewerHeightId)->text(), QStringLiteral("250"));
}

void TestShareDlg::offeredSizes_data()
{
    QTest::addColumn<int>("radioId");
    QTest::addColumn<bool>("mini");
    // QTestData stores a streamed string literal as a QString, so the column must have that type.
    QTest::addColumn<QString>("size");
    // The ids of a size group are consecutive: adding 1 to the first viewer id gives the second
    // size, 640x360, and adding 3 gives 1280x720.
    QTest::newRow("viewer 640") << int(CShareDlg::kViewerSize1Id + 1) << false << "640x360";
    QTest::newRow("viewer 1280") << int(CShareDlg::kViewerSize1Id + 3) << false << "1280x720";
    QTest::newRow("mini 400") << int(CShareDlg::kMiniViewerSize1Id + 2) << true << "400x400";
}

void TestShareDlg::offeredSizes()
{
    QFETCH(int, radioId);
    QFETCH(bool, mini);
    QFETCH(QString, size);
    QTest::mouseClick(m_dialog->GetRadio(radioId), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(sizeOf(mini ? m_dialog->GetMiniViewerSnippet() : m_dialog->GetViewerSnippet()), size);
    const int first = mini ? CShareDlg::kMiniViewerSize1Id : CShareDlg::kViewerSize1Id;
    const int count = mini ? ShareSnippets::kMiniViewerSizes : ShareSnippets::kViewerSizes;
    // Exactly one button of the clicked group may be checked. For "viewer 640" the comparison
    // expects true at kViewerSize1Id + 1 and false at the other viewer sizes.
    for (int id = first; id < first + count; ++id)
        QCOMPARE(m_dialog->GetRadio(id)->isChecked(), id == radioId);
    // Clicking the checked size again keeps it.
    QTest::mouseClick(m_dialog->GetRadio(radioId), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(m_dialog->GetRadio(radioId)->isChecked());
}

void TestShareDlg::typedSizes_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("viewerSize");
    QTest::addColumn<QString>("miniSize");
    // The untyped side comes from its own field, not from the size chosen before: 700 goes with
    // 500, not with the 720 of 1280x720.
    QTest::newRow("viewer width 700") << int(CShareDlg::kViewerWidthId) << "700"
                                      << "700x500"
                                      << "200x200";
    QTest::newRow("viewer width 0 is ignored") << int(CShareDlg::kViewerWidthId) << "0"
                                               << "1280x720"
                                               << "200x200";
    QTest::newRow("empty viewer height is ignored") << int(CShareDlg::kViewerHeightId) << ""
                                                    << "1280x720"
                                                    << "200x200";
    // The mini viewer's height changes to 320, its width becomes the 250 of the other field
    // instead of the checked 200, and the viewer keeps its size.
    QTest::newRow("mini height 320") << int(CShareDlg::kMiniViewerHeightId) << "320"
                                     << "1280x720"
                                     << "250x320";
}

void TestShareDlg::typedSizes()
{
    QFETCH(int, fieldId);
    QFETCH(QString, typed);
    QFETCH(QString, viewerSize);
    QFETCH(QString, miniSize);
    // Starts from the fourth size, not the one checked at opening, so that an ignored entry
    // (1280x720 stays) can be told from a fall back to 560x315.
    QTest::mouseClick(m_dialog->GetRadio(CShareDlg::kViewerSize1Id + 3), Qt::LeftButton, {}, QPoint(6, 8));
    typeAndLeave(fieldId, typed);
    QCOMPARE(sizeOf(m_dialog->GetViewerSnippet()), viewerSize);
    QCOMPARE(sizeOf(m_dialog->GetMiniViewerSnippet()), miniSize);
    // A typed size leaves every offered size unchecked; an ignored one changes nothing.
    const bool viewerTyped = viewerSize != QStringLiteral("1280x720");
    QCOMPARE(m_dialog->GetRadio(CShareDlg::kViewerSize1Id + 3)->isChecked(), !viewerTyped);
    // viewerTyped follows from the expected size: true for "700x500", where the choice must be
    // kCustomSize, and false for the ignored 0, where the offered size must stay chosen.
    QCOMPARE(m_dialog->GetViewerChoice() == CShareDlg::kCustomSize, viewerTyped);
    QCOMPARE(m_dialog->GetRadio(CShareDlg::kMiniViewerSize1Id)->isChecked(), miniSize == QStringLiteral("200x200"));
}

void TestShareDlg::copies()
{
    QClipboard *clipboard = QApplication::clipboard();
    QTest::mouseClick(m_dialog->GetRadio(CShareDlg::kButtonImage1Id + 1), Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseClick(m_dialog->GetButton(CShareDlg::kCopyButtonId), Qt::LeftButton);
    // Button pictures count from 1 here, so the radio button at kButtonImage1Id + 1 stands for
    // picture 2. The check for lmi02.png below ties that number to a file name independently of
    // ButtonSnippet().
    QCOMPARE(clipboard->text(), ShareSnippets::ButtonSnippet(2, kHost, kItem));
    QVERIFY(clipboard->text().contains(QStringLiteral("lmi02.png")));
    QTest::mouseClick(m_dialog->GetButton(CShareDlg::kCopyAddressId), Qt::LeftButton);
    // Each copy is compared before the next click, which replaces the clipboard's text.
    QCOMPARE(clipboard->text(), m_dialog->GetAddress());
    QTest::mouseClick(m_dialog->GetButton(CShareDlg::kCopyViewerId), Qt::LeftButton);
    QCOMPARE(clipboard->text(), m_dialog->GetViewerSnippet());
    QTest::mouseClick(m_dialog->GetButton(CShareDlg::kCopyMiniViewerId), Qt::LeftButton);
    QCOMPARE(clipboard->text(), m_dialog->GetMiniViewerSnippet());
    QTest::mouseClick(m_dialog->GetButton(CShareDlg::kCloseId), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
}

// The background shows the three link button pictures and the captions; every button of the
// dialog stands where the background is plain, so none of them covers a part of a picture.
void TestShareDlg::buttonsHideNothingOfTheBackground()
{
    const QImage background = Pictures::load(Pictures::kShareBackground).value();
    for (const int id : {CShareDlg::kCopyButtonId, CShareDlg::kCopyAddressId, CShareDlg::kCopyViewerId,
             CShareDlg::kCopyMiniViewerId, CShareDlg::kCloseId}) {
        // The geometry is relative to the dialog and is used directly as picture coordinates, so
        // the background must lie unscaled at the dialog's top left corner.
        const QRect under = m_dialog->GetButton(id)->geometry();
        QSet<QRgb> colours;
        // QRect's bottom() and right() are the last pixels inside, hence <=: top 10 with height 20
        // ends at 29.
        for (int y = under.top(); y <= under.bottom(); ++y) {
            for (int x = under.left(); x <= under.right(); ++x)
                colours.insert(background.pixel(x, y));
        }
        // One colour in the set means a plain area; the message names the button, which the loop
        // would otherwise leave unknown.
        QVERIFY2(colours.size() == 1, qPrintable(QStringLiteral("under button %1").arg(id)));
    }
}

QTEST_MAIN(TestShareDlg)
#include "tst_sharedlg.moc"

// Mouse events travel through the window system, as a user's would: grabs included.
#define QTEST_QPA_MOUSE_HANDLING

#include "annotations/drcomment.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "referenceservice.h"
#include "setupcheck.h"
#include "skin/obimgbutton.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/lmthumborderctrl.h"
#include "thumbs/sheetthumborderdlg.h"
#include "thumbs/thumbordersheetprovider.h"
#include "workflowfixture.h"

#include <QDir>
#include <QTest>

namespace {

// Both strings are taken from the constants of the service the test starts itself, so the sign-in
// made in init() keeps matching it.
const QString kUser = QString::fromLatin1(ReferenceService::kDemoUser);
const QString kPassword = QString::fromLatin1(ReferenceService::kDemoPassword);

// Photograph i of a test product is filled with this colour, so it can be known anywhere.
QColor photoColour(int i)
{
    // The hues are a seventh of the circle apart: 0, 51, 102, 154, 205, 257 and 308 for i from 0
    // to 6. An i of 7 would give 360, outside QColor's hue range, so a test product can have at
    // most seven photographs.
    return QColor::fromHsv(i * 360 / 7, 220, 220);
}

bool near(QColor a, QColor b)
{
    // The tolerance absorbs the small shifts of JPEG compression and scaling, while two photograph
    // colours still differ by far more in at least one channel.
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

// Which test photograph a picture shows, by its middle pixel; -1 for none.
int photoShown(const QImage &picture, int count)
{
    // The middle is a valid sample whatever size the picture was scaled to, and it keeps clear of
    // the edges.
    const QColor middle = picture.pixelColor(picture.rect().center());
    for (int i = 0; i < count; ++i) {
        if (near(middle, photoColour(i)))
            return i;
    }
    return -1;
}

} // namespace

// The order sheet in the main window: opened by its button, rearranging the photographs and the
// strip in one step when confirmed, and the new order kept through a save and a reopening.
class TestThumbOrderInMain final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void orderButtonTogglesTheSheet();
    void confirmedOrderRearrangesPhotographsAndStrip();
    void resetThenCancelLeavesTheProductAlone();
    void confirmWithoutChangeShowsTheFirstPhotograph();
    void savedProductKeepsItsNewOrder();

private:
    CMainDlg &main() const { return m_editor->Main(); }
    COpenProduct &product() const { return main().Product(); }
    // Null when no sheet is open, and also when the open one is of another type.
    CSheetThumbOrderDlg *sheet() const { return qobject_cast<CSheetThumbOrderDlg *>(main().GetSheet()); }
    // This and openSheet() return a bool for the caller to wrap in QVERIFY: a failed QVERIFY
    // inside a void helper would leave only the helper, and the test would run on.
    [[nodiscard]] bool makeProduct(const QString &title, int photographs);
    [[nodiscard]] bool openSheet();
    void click(CSheetThumbOrderDlg::ControlId id);
    // Drags the entry at from, with the entries already selected, into the gap before the entry at to.
    void dragBefore(int from, int to);
    // The test photographs in the product's order, and as the strip shows them.
    QList<int> photographs() const;
    QList<int> stripPictures() const;

    ReferenceService m_service;
    std::unique_ptr<WorkflowFixture> m_editor;
    CThumbOrderSheetProvider m_sheets;
    std::unique_ptr<ModalPlayer> m_player;
};

void TestThumbOrderInMain::initTestCase()
{
    // One service is shared by all the tests. If it doesn't start, Qt Test runs none of them.
    QVERIFY(m_service.start());
}

void TestThumbOrderInMain::init()
{
    m_editor = std::make_unique<WorkflowFixture>(m_service.host(), kUser, kPassword);
    // The window gets the address of a member of the test object, which outlives it because
    // cleanup() destroys the window after each test.
    main().AddSheetProvider(&m_sheets);
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
    m_player = std::make_unique<ModalPlayer>();
    m_player->Pass("CFileDownloadDlg");
    m_player->Pass("CUnpackDlg");
    m_player->Pass("CFileUploadDlg");
}

void TestThumbOrderInMain::cleanup()
{
    // The reverse of the order of creation in init().
    m_player.reset();
    m_editor.reset();
}

bool TestThumbOrderInMain::makeProduct(const QString &title, int photographs)
{
    m_editor->MakeProduct(title, 0);
    for (int i = 0; i < photographs; ++i) {
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(photoColour(i));
        // Title and index keep the names in the shared temporary directory apart. The file is
        // removed as soon as it has been added, so nothing later may depend on it.
        const QString path = QDir::temp().filePath(QStringLiteral("order-%1-%2.jpg").arg(title).arg(i));
        SETUP_VERIFY(photo.save(path, "JPEG", 95));
        SETUP_VERIFY(product().AddImageFile(path));
        QFile::remove(path);
    }
    SETUP_VERIFY(main().SelectImage(0));
    return true;
}

bool TestThumbOrderInMain::openSheet()
{
    m_editor->Click(IdImageOrder);
    SETUP_VERIFY(sheet());
    SETUP_VERIFY(sheet()->isVisible());
    SETUP_VERIFY(!main().GetStrip()->isVisible());
    return true;
}

// Only for the buttons that close the sheet, since it waits for the sheet to go and the strip to
// return. The reset button leaves the sheet open and has to be clicked directly.
void TestThumbOrderInMain::click(CSheetThumbOrderDlg::ControlId id)
{
    QTest::mouseClick(sheet()->GetButton(id), Qt::LeftButton);
    QTRY_VERIFY(!main().GetSheet());
    QVERIFY(main().GetStrip()->isVisible());
}

void TestThumbOrderInMain::dragBefore(int from, int to)
{
    CLmThumbOrderCtrl *grid = sheet()->GetGrid();
    const QPoint start = grid->ViewCellRect(from).center();
    // Fifteen pixels left of the centre is still inside the cell but in its left half, which makes
    // the drop land before the entry, not after it.
    const QPoint end = grid->ViewCellRect(to).center() - QPoint(15, 0);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, start);
    // Twenty pixels is past the ten that turn a press into a drag, so the drag has begun before
    // the pointer heads for its target.
    QTest::mouseMove(grid->viewport(), start + QPoint(0, 20));
    QTest::mouseMove(grid->viewport(), end);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, end);
}

QList<int> TestThumbOrderInMain::photographs() const
{
    QList<int> shown;
    for (int i = 0; i < product().Images().GetCount(); ++i)
        shown << photoShown(product().Images().GetAt(i).thumbnail, product().Images().GetCount());
    return shown;
}

QList<int> TestThumbOrderInMain::stripPictures() const
{
    // Read from the strip's own thumbnails and not from the product, so a strip that missed the
    // rearrangement shows up as a difference.
    QList<int> shown;
    for (int i = 0; i < main().GetStrip()->GetCount(); ++i)
        shown << photoShown(main().GetStrip()->GetEntry(i).thumbnail, main().GetStrip()->GetCount());
    return shown;
}

void TestThumbOrderInMain::orderButtonTogglesTheSheet()
{
    // Without photographs the button does nothing.
    m_editor->Click(IdImageOrder);
    QVERIFY(!main().GetSheet());

    QVERIFY(makeProduct(QStringLiteral("컵"), 3));
    QVERIFY(openSheet());
    QCOMPARE(sheet()->GetCountText(), QStringLiteral("갯수: 3 개"));
    QCOMPARE(sheet()->GetGrid()->Order().GetCount(), 3);
    m_editor->Click(IdImageOrder);
    QVERIFY(!main().GetSheet());
    QVERIFY(main().GetStrip()->isVisible());
}

void TestThumbOrderInMain::confirmedOrderRearrangesPhotographsAndStrip()
{
    QVERIFY(makeProduct(QStringLiteral("접시"), 6));
    // Away from the first photograph, so that the check for position 0 below can tell that
    // confirming moved the selection.
    QVERIFY(main().SelectImage(2));
    // Clears the mark left by adding the photographs; the modified state checked below can then
    // only come from the new order.
    product().MarkSaved();
    QVERIFY(openSheet());
    CLmThumbOrderCtrl *grid = sheet()->GetGrid();
    // Images 5 and 2, picked in that order, go in front of image 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->ViewCellRect(4).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->ViewCellRect(1).center());
    // Pressing an entry that is already selected keeps the selection, so both move: taking out 4
    // and 1 leaves 0, 2, 3, 5, and they go in before 0 in the order picked.
    dragBefore(1, 0);
    QCOMPARE(grid->GetOrder(), (QList<int> {4, 1, 0, 2, 3, 5}));
    click(CSheetThumbOrderDlg::kOkId);

    QCOMPARE(photographs(), (QList<int> {4, 1, 0, 2, 3, 5}));
    QCOMPARE(stripPictures(), photographs());
    // The selection goes to the first position and doesn't follow photograph 2, which is now at
    // position 3.
    QCOMPARE(product().CurrentImage(), 0);
    QCOMPARE(main().GetStrip()->GetHighlighted(), 0);
    QVERIFY(product().IsModified());
    QCOMPARE(main().GetPageIndicator(), QStringLiteral("1 / 6"));
}

void TestThumbOrderInMain::resetThenCancelLeavesTheProductAlone()
{
    QVERIFY(makeProduct(QStringLiteral("그릇"), 5));
    QVERIFY(main().SelectImage(3));
    QVERIFY(openSheet());
    dragBefore(4, 0);
    // The first drag gives 4, 0, 1, 2, 3 and this one 4, 1, 0, 2, 3. Arguments are positions in
    // the current order, not photograph numbers.
    dragBefore(2, 1);
    QVERIFY(sheet()->GetGrid()->GetOrder() != (QList<int> {0, 1, 2, 3, 4}));
    QTest::mouseClick(sheet()->GetButton(CSheetThumbOrderDlg::kResetId), Qt::LeftButton);
    QCOMPARE(sheet()->GetGrid()->GetOrder(), (QList<int> {0, 1, 2, 3, 4}));
    dragBefore(3, 1); // a move after the reset, thrown away by the cancel
    click(CSheetThumbOrderDlg::kCancelId);
    QCOMPARE(photographs(), (QList<int> {0, 1, 2, 3, 4}));
    QCOMPARE(stripPictures(), photographs());
    QCOMPARE(product().CurrentImage(), 3);
    QCOMPARE(main().GetStrip()->GetHighlighted(), 3);
}

void TestThumbOrderInMain::confirmWithoutChangeShowsTheFirstPhotograph()
{
    QVERIFY(makeProduct(QStringLiteral("냄비"), 4));
    QVERIFY(main().SelectImage(2));
    product().MarkSaved();
    QVERIFY(openSheet());
    click(CSheetThumbOrderDlg::kOkId);
    QCOMPARE(photographs(), (QList<int> {0, 1, 2, 3}));
    QCOMPARE(product().CurrentImage(), 0);
    QCOMPARE(main().GetStrip()->GetHighlighted(), 0);
    QVERIFY(!product().IsModified()); // the same order is no change
}

void TestThumbOrderInMain::savedProductKeepsItsNewOrder()
{
    const QString title = QStringLiteral("주전자");
    QVERIFY(makeProduct(title, 5));
    // A comment on the third photograph travels with it.
    auto comment = std::make_unique<CDrComment>();
    comment->x = 50;
    comment->y = 40;
    // The list takes ownership here, so comment is null afterwards.
    product().Images().GetAt(2).annotations.AddTail(std::move(comment));
    QVERIFY(openSheet());
    dragBefore(2, 0);
    // After the first drag the order is 2, 0, 1, 3, 4; moving position 4 before position 1 gives
    // 2, 4, 0, 1, 3.
    dragBefore(4, 1);
    click(CSheetThumbOrderDlg::kOkId);
    const QList<int> order {2, 4, 0, 1, 3};
    QCOMPARE(photographs(), order);

    // Queued before the click, because a modal dialog opened by it would hold up the test until
    // answered.
    m_player->Add(WorkflowFixture::ConfirmSaveOptions());
    m_editor->Click(IdSave);
    QTRY_VERIFY(m_player->finished());
    QVERIFY(!product().IsModified());

    // Another product takes the place of the saved one, so the order checked below has to come
    // from reopening and not from what was still in the window.
    m_editor->MakeProduct(QStringLiteral("다른 상품"), 1);
    m_player->Add(WorkflowFixture::OpenTitled(title));
    m_editor->Click(IdOpenProduct);
    QTRY_VERIFY(m_player->finished());
    QCOMPARE(product().Header().title, title);
    QCOMPARE(photographs(), order);
    QCOMPARE(stripPictures(), order);
    // The annotated photograph was third and is now first; the loop makes sure that no other
    // position received the comment.
    QCOMPARE(product().Images().GetAt(0).annotations.GetCount(), 1);
    for (int i = 1; i < 5; ++i)
        QCOMPARE(product().Images().GetAt(i).annotations.GetCount(), 0);
}

QTEST_MAIN(TestThumbOrderInMain)
#include "tst_thumborderinmain.moc"

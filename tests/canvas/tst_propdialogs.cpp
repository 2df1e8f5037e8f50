// Mouse events travel through the window system, as a user's would.
#define QTEST_QPA_MOUSE_HANDLING

#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drmgr.h"
#include "annotations/drtextbox.h"
#include "canvas/annotationstyles.h"
#include "canvas/annotationtarget.h"
#include "canvas/imgbuttongroup.h"
#include "canvas/propchoices.h"
#include "canvas/propcommentdlg.h"
#include "canvas/properitydlg.h"
#include "canvas/proplinesheet.h"
#include "canvas/proptextboxsheet.h"
#include "skin/obimgbutton.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stands in for the editing canvas: a real annotation list with one selected object, and a record
// of what the dialogs asked of it.
class Canvas final : public CAnnotationTarget
{
public:
    bool HasImage() const override { return hasImage; }
    int GetContrast() const override { return contrast; }
    int GetBrightness() const override { return brightness; }
    void SetContrast(int value) override { contrast = value; }
    void SetBrightness(int value) override { brightness = value; }
    // Left without a record, so a tone preview shows up in none of the counters; the tests see
    // only the values set and the repaints.
    void PreviewTone(int, int) override { }
    void RepaintImage() override { ++repaints; }
    bool IsSelectMode() const override { return selectMode; }
    CDrObject *GetSelected() const override { return selected; }
    // Keeps only the fact and the width of the request. Nothing here resets armed, so a test that
    // looks for a second request has to clear it first.
    void ArmLine(const CLinePropInfo &style) override
    {
        armed = true;
        armedWidth = style.m_nThickness;
    }
    // Acts like a real canvas: the box gets its own copy of the style, the list takes ownership,
    // and selected borrows the pointer. The new box becomes the selection, which is how a test
    // gets hold of it.
    bool AddTextBox(const CTextBoxPropInfo &style) override
    {
        auto box = std::make_unique<CDrTextBox>();
        box->prop.CopyFrom(style);
        selected = objects.AddTail(std::move(box));
        return true;
    }
    void DeleteSelected() override
    {
        // The list is asked first, while selected still names the object. Clearing the pointer
        // afterwards keeps GetSelected() from handing out an object that has left the list.
        objects.Remove(selected);
        selected = nullptr;
    }
    // An edit shows the object again; the recording of the step is the canvas's own.
    void SelectedEdited() override { ++repaints; }
    QRect BubbleOnScreen(const CDrComment &) const override { return bubble; }

    // Puts an object straight into the list, without any dialog, and selects it. A second call
    // therefore moves the selection away from the first object, which some tests use on purpose.
    // The list owns the result, so callers must not delete it.
    template<typename T> T *add()
    {
        auto *object = static_cast<T *>(objects.AddTail(std::make_unique<T>()));
        selected = object;
        return object;
    }

    CDrMgr objects;
    CDrObject *selected = nullptr;
    bool hasImage = true;
    bool selectMode = true;
    int contrast = 0;
    int brightness = 0;
    // Counts both RepaintImage() and SelectedEdited(), so a test that expects 1 also proves that a
    // single action did not refresh twice.
    int repaints = 0;
    bool armed = false;
    int armedWidth = 0;
    QRect bubble;
};

// Lets pending events run before a signal spy is read. Changes to the annotations are compared
// right after the click, while requests to the main window are compared only after this call, so
// one delivered through the event loop is counted too. The second pass takes what the first may
// leave behind.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Turns the recorded emissions into a list in the order they were sent, taking the first argument
// of each. Comparing whole lists catches a missing request as well as a surplus one.
QList<MainNotify> requests(const QSignalSpy &spy)
{
    QList<MainNotify> found;
    for (const QList<QVariant> &call : spy)
        found << call.at(0).value<MainNotify>();
    return found;
}

// Clicks the middle of the button in its own coordinates. As mouse events go through the window
// system, the window has to be exposed first, which is why the tests wait with
// qWaitForWindowExposed before they call this.
void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Chooses an entry of a drop-down list from the keyboard, as a user may; every step is a choice.
void choose(QComboBox *list, int index)
{
    list->setFocus();
    // Home gives a known start at entry 0, whatever was current before. With index 5, five Down
    // keys then follow, and the dialog sees the entries in between as choices too; only the last
    // one is left to compare.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row, with init() and cleanup() around every run.
class TestPropDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorOpensUnderTheBubbleInsideTheWindow_data();
    void editorOpensUnderTheBubbleInsideTheWindow();
    void applyMakesEveryLineBreakCrLf_data();
    void applyMakesEveryLineBreakCrLf();
    void typedLinesAreStoredWithCrLf();
    void deleteAndCancel();
    void withoutCommentApplyAndDeleteAreOff();
    void aCommentNoLongerSelectedIsLeftAlone();

    void panelStartsOnTheTextPage();
    void lineRecordShownAndStored_data();
    void lineRecordShownAndStored();
    void lineColourOnlyRestylesLines();
    void textPageRestylesTheSelectedTextBox();
    void textRecordShown_data();
    void textRecordShown();
    void addArmsALineOrAddsATextBox();
    void slidersActWithAPicture();
    void closeAsksToHide();

private:
    // Held by pointer so that each run gets a new canvas with no objects, counters or flags left
    // from the run before. It exists only between init() and cleanup().
    std::unique_ptr<Canvas> m_fresh;
    Canvas &m_canvas() { return *m_fresh; }
    // The panels are built on this record. Tests fill it beforehand to choose what a page shows,
    // and read it afterwards to see what a page stored.
    AnnotationStyles m_styles;
};

void TestPropDialogs::init()
{
    m_fresh = std::make_unique<Canvas>();
    // The test object lives through all the runs, so the styles have to be put back to their
    // defaults by hand.
    m_styles = AnnotationStyles();
}

void TestPropDialogs::cleanup()
{
    m_fresh.reset();
}

void TestPropDialogs::editorOpensUnderTheBubbleInsideTheWindow_data()
{
    QTest::addColumn<QRect>("bubble");
    QTest::addColumn<QPoint>("at");

    const QRect window(100, 50, 1280, 768); // right edge 1379, bottom edge 817
    // The editor keeps the bubble's left edge and opens 10 below its bottom: 200 + 40 + 10 = 250.
    QTest::newRow("room below") << QRect(300, 200, 273, 40) << QPoint(300, 250);
    // Starting at 1250, an editor 256 wide would pass the right edge, so it moves left until it
    // ends there: 100 + 1280 - 256 = 1124.
    QTest::newRow("near the right edge") << QRect(1250, 200, 273, 40) << QPoint(1380 - 256, 250);
    // Below the bubble would be 700 + 40 + 10 = 750, too low for a height of 248. The editor moves
    // up to 818 - 248 = 570 and may cover the bubble; staying inside the window comes first.
    QTest::newRow("near the bottom") << QRect(300, 700, 273, 40) << QPoint(300, 818 - 248);
    QTest::newRow("scrolled past the left") << QRect(-200, 200, 273, 40) << QPoint(100, 250);
    // Here -100 + 40 + 10 gives -50, above the window, so the top edge at 50 is used instead.
    QTest::newRow("scrolled past the top") << QRect(300, -100, 273, 40) << QPoint(300, 50);
    QTest::newRow("bubble at the window's top edge") << QRect(300, 50, 273, 0) << QPoint(300, 60);
}

void TestPropDialogs::editorOpensUnderTheBubbleInsideTheWindow()
{
    QFETCH(QRect, bubble);
    QFETCH(QPoint, at);
    QCOMPARE(CPropCommentDlg::PositionUnder(bubble, CPropCommentDlg::kSize, QRect(100, 50, 1280, 768)), at);
}

void TestPropDialogs::applyMakesEveryLineBreakCrLf_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("applied");

    QTest::newRow("bare line feeds") << QStringLiteral("a\nb\nc") << QStringLiteral("a\r\nb\r\nc");
    // A plain replacement of each line feed would turn this into CR CR LF; a break that is already
    // complete has to stay as it is.
    QTest::newRow("already CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    // The first break is complete and the second is a bare line feed. Only the second gains a CR,
    // and the empty line between a and b survives.
    QTest::newRow("mixed, empty line") << QStringLiteral("a\r\n\nb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("one line") << QStringLiteral("손잡이 길이 12cm") << QStringLiteral("손잡이 길이 12cm");
}

void TestPropDialogs::applyMakesEveryLineBreakCrLf()
{
    QFETCH(QString, stored);
    QFETCH(QString, applied);

    auto *comment = m_canvas().add<CDrComment>();
    comment->prop.m_strText = stored;
    CPropCommentDlg editor(m_canvas());
    QSignalSpy spy(&editor, &CPropCommentDlg::MainNotified);
    editor.Load(comment);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    click(editor.GetApplyButton());
    // Checked before settle(): the text must be stored by the click itself, not by a later event.
    QCOMPARE(comment->prop.m_strText, applied);
    QCOMPARE(m_canvas().repaints, 1);
    settle();
    QCOMPARE(requests(spy), QList<MainNotify>({MainNotify::CloseCommentEditor}));
}

void TestPropDialogs::typedLinesAreStoredWithCrLf()
{
    auto *comment = m_canvas().add<CDrComment>();
    CPropCommentDlg editor(m_canvas());
    editor.Load(comment);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(editor.GetEdit(), QStringLiteral("handle"));
    QTest::keyClick(editor.GetEdit(), Qt::Key_Return); // Return breaks the line, it does not apply
    QTest::keyClicks(editor.GetEdit(), QStringLiteral("12 cm"));
    QVERIFY(editor.isVisible());
    // Typing changes only the edit field; the comment keeps its old text until Apply is clicked.
    QCOMPARE(comment->prop.m_strText, QString());
    click(editor.GetApplyButton());
    QCOMPARE(comment->prop.m_strText, QStringLiteral("handle\r\n12 cm"));
}

void TestPropDialogs::deleteAndCancel()
{
    auto *comment = m_canvas().add<CDrComment>();
    comment->prop.m_strText = QStringLiteral("kept");
    {
        // The first editor lives in its own block, so it is gone before a second one opens on the
        // same comment.
        CPropCommentDlg editor(m_canvas());
        QSignalSpy spy(&editor, &CPropCommentDlg::MainNotified);
        editor.Load(comment);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTest::keyClicks(editor.GetEdit(), QStringLiteral(" and changed"));
        QTest::keyClick(&editor, Qt::Key_Escape);
        settle();
        // Cancelling sends the same request as Apply and Delete. The difference lies in the
        // comment, which keeps its text and its place in the list.
        QCOMPARE(requests(spy), QList<MainNotify>({MainNotify::CloseCommentEditor}));
        QCOMPARE(comment->prop.m_strText, QStringLiteral("kept"));
        QCOMPARE(m_canvas().objects.GetCount(), 1);
    }
    CPropCommentDlg editor(m_canvas());
    QSignalSpy spy(&editor, &CPropCommentDlg::MainNotified);
    editor.Load(comment);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    click(editor.GetDeleteButton());
    // From here on the list no longer holds the object, so the comment pointer must not be used
    // again.
    QCOMPARE(m_canvas().objects.GetCount(), 0);
    settle();
    QCOMPARE(requests(spy), QList<MainNotify>({MainNotify::CloseCommentEditor}));
}

void TestPropDialogs::withoutCommentApplyAndDeleteAreOff()
{
    auto *comment = m_canvas().add<CDrComment>();
    CPropCommentDlg editor(m_canvas());
    // A real comment is loaded first, so the checks after Load(nullptr) show the buttons being
    // switched off, not merely starting that way.
    editor.Load(comment);
    QVERIFY(editor.GetApplyButton()->isEnabled());
    QVERIFY(editor.GetDeleteButton()->isEnabled());
    editor.Load(nullptr);
    QVERIFY(!editor.GetApplyButton()->isEnabled());
    QVERIFY(!editor.GetDeleteButton()->isEnabled());
    QCOMPARE(editor.GetEdit()->toPlainText(), QString());
}

void TestPropDialogs::aCommentNoLongerSelectedIsLeftAlone()
{
    // The canvas may drop the comment (an empty one left behind) before the editor hears of it.
    auto *comment = m_canvas().add<CDrComment>();
    CPropCommentDlg editor(m_canvas());
    editor.Load(comment);
    // This moves the selection to another comment before the first one is removed. The editor was
    // loaded with the first and is not told about either step.
    auto *other = m_canvas().add<CDrComment>();
    m_canvas().objects.Remove(comment);
    editor.GetEdit()->setPlainText(QStringLiteral("late"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    click(editor.GetApplyButton());
    click(editor.GetDeleteButton());
    // Both clicks must do nothing: the late text must not land in the comment now selected, that
    // comment must not be deleted, and no edit may be reported.
    QCOMPARE(other->prop.m_strText, QString());
    QCOMPARE(m_canvas().objects.GetCount(), 1);
    QCOMPARE(m_canvas().repaints, 0);
}

void TestPropDialogs::panelStartsOnTheTextPage()
{
    CProperityDlg panel(m_canvas(), m_styles);
    QCOMPARE(panel.size(), Pictures::load(Pictures::kPropertyBackground)->size());
    QCOMPARE(panel.GetSheet()->GetType(), int(DRT_TEXTBOX));
    QCOMPARE(panel.GetSheet()->geometry(), QRect(11, 151, 247, 252));
    QVERIFY(panel.GetTextTab()->GetCheck());
    QVERIFY(!panel.GetLineTab()->GetCheck());
    QCOMPARE(panel.GetBrightnessSlider()->geometry(), QRect(17, 52, 236, 16));
    QCOMPARE(panel.GetContrastSlider()->geometry(), QRect(17, 92, 236, 16));
    QCOMPARE(panel.GetCloseButton()->pos(), QPoint(250, 5));

    // The cast relies on the type compared above; GetSheet() returns the common base of the pages.
    auto *text = static_cast<CPropTextBoxSheet *>(panel.GetSheet());
    QStringList faces;
    for (int i = 0; i < text->GetFontList()->count(); ++i)
        faces << text->GetFontList()->itemText(i);
    // The order matters as well as the names, because other tests pick and expect faces by their
    // index in this list.
    QCOMPARE(faces, QStringList({u"굴림"_qs, u"굴림체"_qs, u"궁서"_qs, u"둗움"_qs, u"바탕"_qs}));
    QCOMPARE(text->GetSizeList()->count(), 10);
    // The size is kept as item data, so the number is read from there and not from the visible
    // text.
    QCOMPARE(text->GetSizeList()->itemData(9).toInt(), 26);
    QCOMPARE(text->GetTextColours()->GetButton(2)->pos(), QPoint(101, 87));
    QCOMPARE(text->GetBorderColours()->GetButton(7)->pos(), QPoint(206, 122));
    QCOMPARE(text->GetAlignments()->GetButton(1)->pos(), QPoint(83, 157));
}

void TestPropDialogs::lineRecordShownAndStored_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("colourButton");
    QTest::addColumn<int>("widthButton");
    QTest::addColumn<int>("storedColour");
    QTest::addColumn<int>("storedWidth");

    // Colours hold red in the lowest byte: in 0x1A1AC0 the C0 is the red part. Width buttons count
    // from 0 for width 1, so width 3 is button 2.
    QTest::newRow("red, 3") << 0x1A1AC0 << 3 << 2 << 2 << 0x1A1AC0 << 3;
    // A colour outside the table shows white and becomes white when stored.
    QTest::newRow("colour not offered") << 0x123456 << 5 << 0 << 4 << 0xFFFFFF << 5;
    // No button stands for width 8, so none is checked and the index is -1. Storing the page in
    // that state gives width 1, not the old 8.
    QTest::newRow("width not offered") << 0x000000 << 8 << 1 << -1 << 0x000000 << 1;
}

void TestPropDialogs::lineRecordShownAndStored()
{
    QFETCH(int, colour);
    QFETCH(int, width);
    QFETCH(int, colourButton);
    QFETCH(int, widthButton);
    QFETCH(int, storedColour);
    QFETCH(int, storedWidth);

    m_styles.line.m_color = colour;
    m_styles.line.m_nThickness = width;
    CProperityDlg panel(m_canvas(), m_styles);
    panel.ShowSheet(DRT_LINE);
    // Fetched after ShowSheet(), since GetSheet() returns the page shown at that moment.
    auto *sheet = static_cast<CPropLineSheet *>(panel.GetSheet());
    QCOMPARE(sheet->GetColours()->GetChecked(), colourButton);
    QCOMPARE(sheet->GetWidths()->GetChecked(), widthButton);
    // With true, the state of the buttons is written into the page's record, which is what turns
    // an unknown colour or width into a stored default.
    sheet->Exchange(true);
    const auto &stored = static_cast<const CLinePropInfo &>(sheet->GetProp());
    QCOMPARE(stored.m_color, storedColour);
    QCOMPARE(stored.m_nThickness, storedWidth);
}

void TestPropDialogs::lineColourOnlyRestylesLines()
{
    auto *box = m_canvas().add<CDrTextBox>();
    CProperityDlg panel(m_canvas(), m_styles);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    click(panel.GetLineTab());
    QVERIFY(panel.GetLineTab()->GetCheck());
    QVERIFY(!panel.GetTextTab()->GetCheck());
    auto *sheet = static_cast<CPropLineSheet *>(panel.GetSheet());
    QCOMPARE(sheet->GetType(), int(DRT_LINE));
    click(sheet->GetColours()->GetButton(4)); // blue
    // The default for new lines takes the colour although a text box is selected; the box itself
    // must keep both of its colours and no repaint may follow.
    QCOMPARE(m_styles.line.m_color, 0xB15E41);
    QCOMPARE(box->prop.m_clrText, 0);
    QCOMPARE(box->prop.m_clrLine, 0);
    QCOMPARE(m_canvas().repaints, 0);

    auto *line = m_canvas().add<CDrLine>();
    click(sheet->GetWidths()->GetButton(3));
    QCOMPARE(sheet->GetWidths()->GetChecked(), 3);
    QCOMPARE(line->prop.m_nThickness, 4);
    // The click changed only the width, yet the line also takes the blue chosen earlier: the page
    // applies its whole record, not just the field that was touched.
    QCOMPARE(line->prop.m_color, 0xB15E41);
    QCOMPARE(m_styles.line.m_nThickness, 4);
    // One repaint in total, from the width click; the colour click before it had no line to
    // restyle.
    QCOMPARE(m_canvas().repaints, 1);
}

void TestPropDialogs::textPageRestylesTheSelectedTextBox()
{
    auto *box = m_canvas().add<CDrTextBox>();
    CProperityDlg panel(m_canvas(), m_styles);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *sheet = static_cast<CPropTextBoxSheet *>(panel.GetSheet());
    click(sheet->GetTextColours()->GetButton(2));
    QCOMPARE(box->prop.m_clrText, 0x1A1AC0);
    QCOMPARE(m_styles.textBox.m_clrText, 0x1A1AC0);
    click(sheet->GetAlignments()->GetButton(2));
    QCOMPARE(box->prop.m_nAlign, int(CTextBoxPropInfo::AlignRight));
    // Entry 5 of the size list is 18. The entries passed on the way are applied to the box as
    // well, each replaced by the next.
    choose(sheet->GetSizeList(), 5);
    QCOMPARE(box->prop.m_nSize, 18);
    choose(sheet->GetFontList(), 3);
    QCOMPARE(box->prop.m_strFont, u"둗움"_qs);
    QCOMPARE(m_styles.textBox.m_strFont, u"둗움"_qs);
    // The page never changes the border width or the fill.
    QCOMPARE(box->prop.m_nLineThickness, 1);
    QCOMPARE(box->prop.m_clrFill, kNoColor);
}

void TestPropDialogs::textRecordShown_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("fontEntry");
    QTest::addColumn<int>("sizeEntry");
    QTest::addColumn<int>("alignButton");

    // Size 12 is entry 2, and alignment 1 is button 0, as the alignment values start at 1. This
    // face name also begins entry 1, so the first match has to win.
    QTest::newRow("defaults") << u"굴림"_qs << 12 << 1 << 0 << 2 << 0;
    // The record holds only the first syllable of a face; the entry that begins with it, number 2,
    // is chosen.
    QTest::newRow("face by its beginning") << u"궁"_qs << 26 << 3 << 2 << 9 << 2;
    // Size 13 is not in the list, and the page falls back to entry 0 instead of the nearest size.
    QTest::newRow("size not offered") << u"바탕"_qs << 13 << 2 << 4 << 0 << 1;
    // The full name must find entry 1, although entry 0 is a beginning of it. Alignment 7 has no
    // button, so none is checked.
    QTest::newRow("alignment unknown") << u"굴림체"_qs << 8 << 7 << 1 << 0 << -1;
}

void TestPropDialogs::textRecordShown()
{
    QFETCH(QString, font);
    QFETCH(int, size);
    QFETCH(int, align);
    QFETCH(int, fontEntry);
    QFETCH(int, sizeEntry);
    QFETCH(int, alignButton);

    m_styles.textBox.m_strFont = font;
    m_styles.textBox.m_nSize = size;
    m_styles.textBox.m_nAlign = align;
    m_styles.textBox.m_clrLine = kNoColor;
    CProperityDlg panel(m_canvas(), m_styles);
    auto *sheet = static_cast<CPropTextBoxSheet *>(panel.GetSheet());
    QCOMPARE(sheet->GetFontList()->currentIndex(), fontEntry);
    QCOMPARE(sheet->GetSizeList()->currentIndex(), sizeEntry);
    QCOMPARE(sheet->GetAlignments()->GetChecked(), alignButton);
    QCOMPARE(sheet->GetTextColours()->GetChecked(), 1); // black
    QCOMPARE(sheet->GetBorderColours()->GetChecked(), 0); // no border shows white
}

void TestPropDialogs::addArmsALineOrAddsATextBox()
{
    m_styles.line.m_nThickness = 3;
    m_styles.textBox.m_clrText = 0x408D40;
    CProperityDlg panel(m_canvas(), m_styles);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    click(panel.GetSheet()->GetAddButton());
    QCOMPARE(m_canvas().objects.GetCount(), 1);
    // The cast holds because AddTextBox() has just made the new box the selection.
    QCOMPARE(static_cast<CDrTextBox *>(m_canvas().selected)->prop.m_clrText, 0x408D40);

    panel.ShowSheet(DRT_LINE);
    m_canvas().selectMode = false; // cropping: no line
    click(panel.GetSheet()->GetAddButton());
    QVERIFY(!m_canvas().armed);
    m_canvas().selectMode = true;
    click(panel.GetSheet()->GetAddButton());
    QVERIFY(m_canvas().armed);
    QCOMPARE(m_canvas().armedWidth, 3);

    // Cleared by hand, as the canvas keeps the flag from the click above and would hide whether
    // the next click arms a line.
    m_canvas().armed = false;
    m_canvas().hasImage = false;
    click(panel.GetSheet()->GetAddButton());
    panel.ShowSheet(DRT_TEXTBOX);
    click(panel.GetSheet()->GetAddButton());
    QVERIFY(!m_canvas().armed);
    // Still the one box from the first click: without a picture, neither page's add button does
    // anything.
    QCOMPARE(m_canvas().objects.GetCount(), 1);
}

void TestPropDialogs::slidersActWithAPicture()
{
    CProperityDlg panel(m_canvas(), m_styles);
    panel.move(100, 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The click goes to the panel, and the window system finds the slider under it. The brightness
    // slider starts at x 17 and is 236 wide, so an offset of 173 lies right of its middle at 118
    // and gives a positive value.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, {17 + 173, 60}); // brightness track
    settle();
    QCOMPARE(m_canvas().brightness, panel.GetBrightnessSlider()->GetPos());
    QVERIFY(m_canvas().brightness > 100);
    QCOMPARE(m_canvas().repaints, 1);

    m_canvas().hasImage = false;
    // An offset of 40 lies left of the middle, so the position turns negative. The slider still
    // moves without a picture, but the canvas must not receive the value.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, {17 + 40, 100}); // contrast track
    settle();
    QVERIFY(panel.GetContrastSlider()->GetPos() < 0);
    QCOMPARE(m_canvas().contrast, 0);

    panel.ResetSliders();
    QCOMPARE(panel.GetBrightnessSlider()->GetPos(), 0);
    QCOMPARE(panel.GetContrastSlider()->GetPos(), 0);
}

void TestPropDialogs::closeAsksToHide()
{
    CProperityDlg panel(m_canvas(), m_styles);
    QSignalSpy spy(&panel, &CProperityDlg::MainNotified);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    click(panel.GetCloseButton());
    // Escape can follow the click because the panel stays open after asking; each of the two sends
    // its own request.
    QTest::keyClick(&panel, Qt::Key_Escape);
    settle();
    // The parentheses around the braces keep the preprocessor from taking the comma in the list as
    // a separator of macro arguments.
    QCOMPARE(requests(spy), QList<MainNotify>({MainNotify::HideProperties, MainNotify::HideProperties}));
    QVERIFY(panel.isVisible()); // the main window hides it
}

// Supplies main() with the application object that widgets need before they are built. The moc
// file included after it holds the meta-object code of the test class, which is declared in a
// source file and not in a header.
QTEST_MAIN(TestPropDialogs)
#include "tst_propdialogs.moc"

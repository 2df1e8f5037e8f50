/*
 * Opens the product details dialog on records built in each test, works it through its own
 * buttons, lists and text fields, and compares the stored record and the chosen categories with
 * what went in. A reference service started once supplies the category tree and the login whose
 * code is passed to the dialogs. Tests call open() first, reach the controls through control(),
 * click() and choose(), and leave it to cleanup() to destroy the dialog. Where a message box or
 * the HTML editor is expected, a ModalPlayer is set up before the action that raises it, and its
 * seen() list is compared afterwards.
 */
#include "dialogs/categorychoice.h"
#include "dialogs/htmldlg.h"
#include "dialogs/iteminfodlg.h"
#include "dialogs/obhtmleditview.h"
#include "modalplayer.h"
#include "referenceservice.h"
#include "service/serviceapi.h"
#include "skin/obimgbutton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Returns the texts in list order, so comparing against a literal list checks the number and order
// of entries as well as their names.
QStringList entries(const QComboBox *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

// A cell without an item reads as an empty string, which lets a short category path be compared as
// three columns whether its unused cells are missing or blank.
QStringList row(const QTableWidget *list, int index)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << (list->item(index, column) ? list->item(index, column)->text() : QString());
    return texts;
}

// Fills only the path, its levels joined by '|', and the id. The first text stays empty and the
// last number 0, unlike an entry added by the dialog itself, which carries 원피스 and 2 there in
// addsAndRefusesDuplicates().
CCategory category(const QString &path, const QString &id)
{
    return {QString(), path, id, 0};
}

// Loads the HTML into a document and asks for the format of the word, so the check does not depend
// on which tags or styles the editor writes for bold. Only the word's first character is examined,
// and a word that does not occur gives false.
bool isBold(const QString &html, const QString &word)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor = document.find(word);
    // A cursor without a selection reports the format of the character before it. One position
    // past the start therefore reads the word's first character; at the start itself it would read
    // the character in front of the word.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

// In the HTML editor: once its text is shown, makes word bold and confirms.
ModalPlayer::Step makeBold(const QString &word)
{
    // The word is captured by value because the step runs later, after makeBold() has returned and
    // its argument may be gone.
    return [word](QWidget *window) {
        auto *editor = qobject_cast<CHtmlDlg *>(window);
        QVERIFY2(editor, "the HTML editor was expected");
        // Until the text has been loaded, find() below would have nothing to select and the bold
        // button would act on no word.
        QTRY_VERIFY(editor->IsLoaded());
        // find() returns a cursor with the word selected; handing it to the view makes that
        // selection the one the bold button formats.
        editor->GetView()->setTextCursor(editor->GetView()->document()->find(word));
        QTest::mouseClick(editor->GetButton(CHtmlDlg::kBoldId), Qt::LeftButton);
        QTest::mouseClick(editor->GetButton(CHtmlDlg::kOkId), Qt::LeftButton);
    };
}

} // namespace

// The product details against the reference service's category tree.
class TestItemInfoDlg final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensWithTheRecord();
    void levelsFollowTheChoice();
    void addsAndRefusesDuplicates();
    void deletesTheSelectedRow();
    void okChecks();
    void okStoresTheRecord();
    void cancelLeavesTheRecord();
    void withoutServiceKeepsTheRecordsCategories();
    void htmlEditorFormattingComesBack();

private:
    CItemInfoDlg &open(const QString &host, const ProductHeader &record = {});
    // Controls carry their numeric id as object name, so the id is turned into decimal text for
    // the search. The result is null when no child has both that name and the type T, so T has to
    // fit the control.
    template<typename T> T *control(int id) const { return m_dialog->findChild<T *>(QString::number(id)); }
    void click(int buttonId) { QTest::mouseClick(m_dialog->GetButton(buttonId), Qt::LeftButton); }
    void choose(int listId, int index);

    ReferenceService m_service;
    // Filled by Login() in initTestCase() and handed to each dialog that open() creates.
    QString m_pnsCd;
    // Held by the fixture rather than by the test, so that a test left early by a failed check
    // still has its dialog destroyed in cleanup().
    std::unique_ptr<CItemInfoDlg> m_dialog;
};

// Qt Test runs this once before the tests and skips them all if a check here fails, so no test has
// to deal with a missing login.
void TestItemInfoDlg::initTestCase()
{
    QVERIFY(m_service.start());
    QString error;
    QVERIFY(ServiceApi::Login(m_service.host(), QString::fromLatin1(ReferenceService::kDemoUser),
        QString::fromLatin1(ReferenceService::kDemoPassword), m_pnsCd, error));
}

// Runs after each test, also after a failed one, so the next test starts without a window left
// over.
void TestItemInfoDlg::cleanup()
{
    m_dialog.reset();
}

// The record is set before the window is shown, so the controls can be compared as soon as open()
// returns; only the category tree may need waiting for. An earlier dialog is destroyed when the
// new one takes its place, and the returned reference lasts until the next open() or cleanup().
CItemInfoDlg &TestItemInfoDlg::open(const QString &host, const ProductHeader &record)
{
    m_dialog = std::make_unique<CItemInfoDlg>(host, m_pnsCd);
    m_dialog->SetRecord(record);
    m_dialog->show();
    m_dialog->activateWindow();
    return *m_dialog;
}

void TestItemInfoDlg::choose(int listId, int index)
{
    auto *list = control<QComboBox>(listId);
    list->setCurrentIndex(index);
    // QComboBox sends activated() only for a choice made by the user, not for setCurrentIndex(),
    // so it is sent by hand to imitate a pick from the list.
    emit list->activated(index);
}

// Covers how stored values are turned into what the controls show: CR LF becomes a bare LF in the
// description, and a category path is split at '|' into three columns, with empty texts where the
// path has fewer levels.
void TestItemInfoDlg::opensWithTheRecord()
{
    ProductHeader record;
    record.title = QStringLiteral("원목 탁자");
    record.tag = QStringLiteral("탁자,원목");
    record.explanation = QStringLiteral("첫 줄\r\n둘째 줄");
    record.categories.Add(category(QStringLiteral("가구/인테리어|거실가구|탁자"), QStringLiteral("30202")));
    record.categories.Add(category(QStringLiteral("패션잡화"), QStringLiteral("2")));
    open(m_service.host(), record);

    QCOMPARE(control<QLineEdit>(CItemInfoDlg::kTitleId)->text(), record.title);
    QCOMPARE(control<QLineEdit>(CItemInfoDlg::kTagsId)->text(), record.tag);
    QCOMPARE(control<QPlainTextEdit>(CItemInfoDlg::kDescriptionId)->toPlainText(), QStringLiteral("첫 줄\n둘째 줄"));
    auto *chosen = control<QTableWidget>(CItemInfoDlg::kChosenListId);
    QCOMPARE(chosen->rowCount(), 2);
    QCOMPARE(row(chosen, 0), (QStringList {"가구/인테리어", "거실가구", "탁자"}));
    QCOMPARE(row(chosen, 1), (QStringList {"패션잡화", "", ""}));
    // An empty link shows the hint.
    QCOMPARE(control<QLineEdit>(CItemInfoDlg::kLinkId)->text(), CategoryChoice::kLinkHint);
}

// The first entry of each level is selected without any action, so all three lists fill as soon as
// the tree has arrived. A choice then refills the levels below it and leaves those above alone.
void TestItemInfoDlg::levelsFollowTheChoice()
{
    open(m_service.host());
    auto *level1 = control<QComboBox>(CItemInfoDlg::kLevel1Id);
    auto *level2 = control<QComboBox>(CItemInfoDlg::kLevel2Id);
    auto *level3 = control<QComboBox>(CItemInfoDlg::kLevel3Id);
    // The tree may arrive after the window is shown, so this comparison waits. The lower lists are
    // filled by then and are compared at once.
    QTRY_COMPARE(entries(level1), (QStringList {"패션의류", "패션잡화", "가구/인테리어", "디지털/가전"}));
    QCOMPARE(entries(level2), (QStringList {"여성의류", "남성의류"}));
    QCOMPARE(entries(level3), (QStringList {"원피스", "블라우스", "스커트"}));
    QCOMPARE(level3->currentIndex(), 0);

    // Index 2 is 가구/인테리어. Its first entry, 침실가구, becomes the second level by itself, which is why
    // the third level shows 침대 and 옷장 before anything is picked there.
    choose(CItemInfoDlg::kLevel1Id, 2);
    QCOMPARE(entries(level2), (QStringList {"침실가구", "거실가구"}));
    QCOMPARE(entries(level3), (QStringList {"침대", "옷장"}));
    choose(CItemInfoDlg::kLevel2Id, 1);
    QCOMPARE(entries(level3), (QStringList {"소파", "탁자"}));
    QCOMPARE(level1->currentIndex(), 2);
}

void TestItemInfoDlg::addsAndRefusesDuplicates()
{
    ProductHeader record;
    record.categories.Add(category(QStringLiteral("패션잡화|가방"), QStringLiteral("201")));
    open(m_service.host(), record);
    // Three entries in the third list mean that all the levels are filled; clicking Add before
    // that would find no category to add.
    QTRY_COMPARE(control<QComboBox>(CItemInfoDlg::kLevel3Id)->count(), 3);

    click(CItemInfoDlg::kAddId);
    QCOMPARE(m_dialog->GetChosen().GetCount(), 2);
    // The deepest selected level is what gets added: 패션의류, 여성의류 and 원피스 are the preselected
    // entries, so the new one has id 10101, the whole path and 2 as its last field. It goes behind
    // the record's own entry, at index 1.
    const CCategory &added = m_dialog->GetChosen().GetAt(1);
    QCOMPARE(added,
        (CCategory {QStringLiteral("원피스"), QStringLiteral("패션의류|여성의류|원피스"), QStringLiteral("10101"), 2}));
    QCOMPARE(
        row(control<QTableWidget>(CItemInfoDlg::kChosenListId), 1), (QStringList {"패션의류", "여성의류", "원피스"}));

    // The same entry again, and a level-2 entry the record already had, are refused.
    ModalPlayer player({ModalPlayer::Answer(), ModalPlayer::Answer()});
    click(CItemInfoDlg::kAddId);
    // Index 1 is 패션잡화, whose first second-level entry is 가방, the category with id 201 that the
    // record brought along.
    choose(CItemInfoDlg::kLevel1Id, 1);
    QCOMPARE(control<QComboBox>(CItemInfoDlg::kLevel2Id)->currentText(), QStringLiteral("가방"));
    // A level without entries below counts as not chosen: empty the third level as a failed read would.
    control<QComboBox>(CItemInfoDlg::kLevel3Id)->setCurrentIndex(-1);
    // With no third level selected, Add falls back to the second level, 201. That is a duplicate
    // of the record's entry, not of one added by hand, and it is refused with the same message.
    click(CItemInfoDlg::kAddId);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList(2, QStringLiteral("message: ") + CItemInfoDlg::kAlreadyChosenText));
    QCOMPARE(m_dialog->GetChosen().GetCount(), 2);
    QCOMPARE(control<QTableWidget>(CItemInfoDlg::kChosenListId)->rowCount(), 2);
}

void TestItemInfoDlg::deletesTheSelectedRow()
{
    ProductHeader record;
    record.categories.Add(category(QStringLiteral("패션잡화|가방"), QStringLiteral("201")));
    record.categories.Add(category(QStringLiteral("패션의류"), QStringLiteral("1")));
    record.categories.Add(category(QStringLiteral("디지털/가전|카메라|렌즈"), QStringLiteral("40201")));
    open(m_service.host(), record);
    auto *chosen = control<QTableWidget>(CItemInfoDlg::kChosenListId);
    click(CItemInfoDlg::kDeleteId); // nothing selected: nothing happens
    QCOMPARE(chosen->rowCount(), 3);
    // Removing the middle of three rows shows that table and array drop the same entry: id 1 goes,
    // and 40201 moves from index 2 to index 1 in both.
    chosen->selectRow(1);
    click(CItemInfoDlg::kDeleteId);
    QCOMPARE(chosen->rowCount(), 2);
    QCOMPARE(m_dialog->GetChosen().GetCount(), 2);
    QCOMPARE(m_dialog->GetChosen().GetAt(1).id, QStringLiteral("40201"));
    QCOMPARE(row(chosen, 1), (QStringList {"디지털/가전", "카메라", "렌즈"}));
}

// OK checks the title first and the categories second, and stops at the first that is lacking.
// Each refusal shows its message, puts the focus on the control to fill in and leaves the dialog
// open.
void TestItemInfoDlg::okChecks()
{
    open(m_service.host());
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    ModalPlayer player({ModalPlayer::Answer(), ModalPlayer::Answer()});
    click(CItemInfoDlg::kOkId);
    QTRY_COMPARE(player.seen().size(), 1);
    // The focus is polled because it may reach the title field only after the message box has
    // closed.
    QTRY_COMPARE(m_dialog->focusWidget(), control<QLineEdit>(CItemInfoDlg::kTitleId));
    // A title of spaces is a title.
    control<QLineEdit>(CItemInfoDlg::kTitleId)->setText(QStringLiteral("   "));
    click(CItemInfoDlg::kOkId);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(),
        (QStringList {QStringLiteral("message: ") + CItemInfoDlg::kNoTitleText,
            QStringLiteral("message: ") + CItemInfoDlg::kNoCategoryText}));
    QTRY_COMPARE(m_dialog->focusWidget(), control<QComboBox>(CItemInfoDlg::kLevel1Id));
    QVERIFY(finished.isEmpty());
    // The three spaces passed the title check, yet the record still has no title: nothing is
    // stored until every check has passed.
    QVERIFY(m_dialog->GetRecord().title.isEmpty());
}

void TestItemInfoDlg::okStoresTheRecord()
{
    ProductHeader record;
    record.itemID = QStringLiteral("P77");
    record.title = QStringLiteral("의자");
    open(m_service.host(), record);
    // Add needs the tree, so the test waits for the third list; its first entry then gives the
    // single category that OK requires.
    QTRY_COMPARE(control<QComboBox>(CItemInfoDlg::kLevel3Id)->count(), 3);
    click(CItemInfoDlg::kAddId);
    control<QPlainTextEdit>(CItemInfoDlg::kDescriptionId)->setPlainText(QStringLiteral("한 줄\n두 줄\n"));
    control<QLineEdit>(CItemInfoDlg::kTagsId)->setText(QStringLiteral("의자, 나무"));
    // The hint is never stored as the link.
    QCOMPARE(control<QLineEdit>(CItemInfoDlg::kLinkId)->text(), CategoryChoice::kLinkHint);
    click(CItemInfoDlg::kOkId);

    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    const ProductHeader &stored = m_dialog->GetRecord();
    QCOMPARE(stored.title, QStringLiteral("의자"));
    QCOMPARE(stored.link, QString());
    QCOMPARE(stored.tag, QStringLiteral("의자, 나무"));
    // Each LF of the description is stored as CR LF, the one at the very end included.
    QCOMPARE(stored.explanation, QStringLiteral("한 줄\r\n두 줄\r\n"));
    QCOMPARE(stored.categories.GetCount(), 1);
    QCOMPARE(stored.categories.GetAt(0).id, QStringLiteral("10101"));
    // The test never touches the item id in the dialog; it has to come through unchanged, or
    // saving would lose track of which product was edited.
    QCOMPARE(stored.itemID, QStringLiteral("P77"));
}

void TestItemInfoDlg::cancelLeavesTheRecord()
{
    ProductHeader record;
    record.title = QStringLiteral("의자");
    open(m_service.host(), record);
    control<QLineEdit>(CItemInfoDlg::kTitleId)->setText(QStringLiteral("책상"));
    click(CItemInfoDlg::kCancelId);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    // Compares the whole record, so neither the typed title nor a side effect of opening the
    // dialog may show up in it.
    QCOMPARE(m_dialog->GetRecord(), record);
}

void TestItemInfoDlg::withoutServiceKeepsTheRecordsCategories()
{
    ProductHeader record;
    record.title = QStringLiteral("의자");
    record.link = QStringLiteral("http://shop.example/chair");
    record.categories.Add(category(QStringLiteral("가구/인테리어|거실가구|소파"), QStringLiteral("30201")));
    // Set up before open(), because this message comes from the failed category read and not from
    // a click in the test.
    ModalPlayer player({ModalPlayer::Answer()});
    open(QStringLiteral("127.0.0.1:1"), record);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CItemInfoDlg::kNoCategoriesText});
    QCOMPARE(control<QComboBox>(CItemInfoDlg::kLevel1Id)->count(), 0);
    // With the level lists empty there is nothing to add, so the count stays at the one category
    // the record came with, and that one is enough for OK.
    click(CItemInfoDlg::kAddId);
    QCOMPARE(m_dialog->GetChosen().GetCount(), 1);
    click(CItemInfoDlg::kOkId);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->GetRecord().categories, record.categories);
    QCOMPARE(m_dialog->GetRecord().link, record.link);
}

void TestItemInfoDlg::htmlEditorFormattingComesBack()
{
    ProductHeader record;
    record.title = QStringLiteral("의자");
    record.explanation = QStringLiteral("설명");
    record.htmlText = QStringLiteral("<p>원목 의자</p>");
    record.categories.Add(category(QStringLiteral("패션잡화"), QStringLiteral("2")));

    // Cancelling the details drops what the HTML editor gave back.
    {
        // The braces end the first player's life before the second is created, so each of them
        // handles only its own windows.
        open(m_service.host(), record);
        ModalPlayer cancelled({makeBold(QStringLiteral("의자"))});
        click(CItemInfoDlg::kHtmlId);
        QTRY_VERIFY(cancelled.finished());
        click(CItemInfoDlg::kCancelId);
        // The editor itself was confirmed, but its result is only held by the dialog until OK;
        // after Cancel the record equals the one passed in.
        QCOMPARE(m_dialog->GetRecord(), record);
    }

    // The editor opens again on its own last result, and OK of the details keeps it.
    open(m_service.host(), record);
    // Declared before the player because its second step writes here through a reference, and read
    // only once the player has finished.
    QString reopenedWith;
    ModalPlayer player({makeBold(QStringLiteral("의자")), [&reopenedWith](QWidget *window) {
                            auto *editor = qobject_cast<CHtmlDlg *>(window);
                            QTRY_VERIFY(editor->IsLoaded());
                            reopenedWith = editor->GetView()->toHtml();
                            editor->reject();
                        }});
    // The first click plays makeBold(), the second plays the step that copies the editor's content
    // and rejects. Rejecting must leave the bold text from the first round in place, as the checks
    // after OK show.
    click(CItemInfoDlg::kHtmlId);
    click(CItemInfoDlg::kHtmlId);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), (QStringList {"CHtmlDlg", "CHtmlDlg"}));
    QVERIFY(isBold(reopenedWith, QStringLiteral("의자")));
    click(CItemInfoDlg::kOkId);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(isBold(m_dialog->GetRecord().htmlText, QStringLiteral("의자")));
    // 원목 stays normal, so the formatting was applied to the selected word and not to the whole
    // paragraph.
    QVERIFY(!isBold(m_dialog->GetRecord().htmlText, QStringLiteral("원목")));
    QCOMPARE(m_dialog->GetRecord().explanation, record.explanation);
}

QTEST_MAIN(TestItemInfoDlg)
#include "tst_iteminfodlg.moc"

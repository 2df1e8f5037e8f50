/*
 * Edits one product record through working copies. Showing the window for the first time runs
 * Open, which fills the fields and posts the first category request; LoadFirstLevel and LoadLevel
 * then fill three dependent lists. OnAdd and OnDelete change the table and m_chosen together,
 * because a row number is used as an index into both. The record is written in OnOk after its
 * checks pass, so leaving by Cancel keeps it as it was.
 */
#include "dialogs/iteminfodlg.h"

#include "dialogs/categorychoice.h"
#include "dialogs/htmldlg.h"
#include "service/serviceapi.h"
#include "skin/lmmessage.h"
#include "skin/obimgbutton.h"
#include "skin/posted.h"
#include "support/koreanfonts.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

constexpr int kFontPoints = 9;
constexpr int kLabelX = 20;
constexpr int kFieldX = 86;
constexpr int kFieldWidth = 408;
constexpr int kFieldHeight = 22;
constexpr int kColumnWidth = 135;
constexpr int kGap = 4;

const QRect kTitleRect(kFieldX, 38, kFieldWidth, kFieldHeight);
constexpr int kLevelsY = 68;
// Three lists of 112 with gaps of 4 run from x = 86 to 430, which leaves 8 pixels before the add
// button at 438.
constexpr int kLevelWidth = 112;
const QPoint kAddAt(438, 67);
const QRect kChosenRect(kFieldX, 96, kFieldWidth, 110);
const QPoint kDeleteAt(438, 210);
const QRect kLinkRect(kFieldX, 242, kFieldWidth, kFieldHeight);
const QRect kTagsRect(kFieldX, 272, kFieldWidth, kFieldHeight);
const QRect kTagsNoteRect(kFieldX, 296, kFieldWidth, 18);
const QRect kDescriptionRect(kFieldX, 318, kFieldWidth, 122);
constexpr int kHtmlBelow = 5; // the HTML button hangs this far below the description, right-aligned
constexpr int kButtonsY = 478;
constexpr int kOkX = 195;
constexpr int kCancelX = 259;

const QString kFirstLevelParent = QStringLiteral("0");

// The numeric control id serves as the object name, so a field can be found among the dialog's
// children by its number.
QString name(int id)
{
    return QString::number(id);
}

// The edit control keeps its lines apart with LF; the product keeps CR LF.
QString withLfOnly(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The widgets are children of the dialog, which deletes them, so the members are plain pointers.
// The order of m_levelLists is the category level; buttons are looked up by id instead.
CItemInfoDlg::CItemInfoDlg(const QString &host, const QString &pnsCd, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_host(host)
    , m_pnsCd(pnsCd)
    , m_title(new QLineEdit(this))
    , m_levelLists {new QComboBox(this), new QComboBox(this), new QComboBox(this)}
    , m_chosenList(new QTableWidget(0, CategoryChoice::kLevelCount, this))
    , m_link(new QLineEdit(this))
    , m_tags(new QLineEdit(this))
    , m_description(new QPlainTextEdit(this))
    , m_buttons {new CObImgButton(this, kAddId), new CObImgButton(this, kDeleteId), new CObImgButton(this, kOkId),
          new CObImgButton(this, kCancelId), new CObImgButton(this, kHtmlId)}
{
    setFont(QFont(KoreanFonts::kGulim.toString(), kFontPoints));
    SetTitle(QStringLiteral("상세정보"));
    SetBackground(Pictures::kDetailsBackground);
    SizeToBackground();

    const auto label = [this](const QString &text, int y) {
        auto *static_ = new QLabel(text, this);
        static_->setGeometry(kLabelX, y, kFieldX - kLabelX, kFieldHeight);
    };
    label(QStringLiteral("제목"), kTitleRect.y());
    label(QStringLiteral("카테고리"), kLevelsY);
    label(QStringLiteral("바로가기"), kLinkRect.y());
    label(QStringLiteral("검색태그"), kTagsRect.y());
    label(QStringLiteral("내용"), kDescriptionRect.y());
    auto *tagsNote = new QLabel(QStringLiteral("(,) 쉼표로 구분됩니다."), this);
    tagsNote->setGeometry(kTagsNoteRect);

    m_title->setObjectName(name(kTitleId));
    m_title->setGeometry(kTitleRect);
    const int levelIds[] = {kLevel1Id, kLevel2Id, kLevel3Id};
    for (int level = 0; level < CategoryChoice::kLevelCount; ++level) {
        QComboBox *list = m_levelLists[size_t(level)];
        list->setObjectName(name(levelIds[level]));
        list->setGeometry(kFieldX + level * (kLevelWidth + kGap), kLevelsY, kLevelWidth, kFieldHeight);
        // activated fires for a choice by the user and not for setCurrentIndex, so filling the
        // lists in code does not start further loads. The last level has nothing below it to
        // refill.
        if (level + 1 < CategoryChoice::kLevelCount)
            connect(list, &QComboBox::activated, this, [this, level] { LoadLevel(level + 1); });
    }

    m_chosenList->setObjectName(name(kChosenListId));
    m_chosenList->setGeometry(kChosenRect);
    m_chosenList->horizontalHeader()->hide();
    m_chosenList->verticalHeader()->hide();
    m_chosenList->setShowGrid(true);
    m_chosenList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_chosenList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_chosenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < CategoryChoice::kLevelCount; ++column)
        m_chosenList->setColumnWidth(column, kColumnWidth);

    m_link->setObjectName(name(kLinkId));
    m_link->setGeometry(kLinkRect);
    // Lets eventFilter take the hint out when the field gains the focus and put it back when it is
    // left empty.
    m_link->installEventFilter(this);
    m_tags->setObjectName(name(kTagsId));
    m_tags->setGeometry(kTagsRect);
    m_description->setObjectName(name(kDescriptionId));
    m_description->setGeometry(kDescriptionRect);

    GetButton(kAddId)->SetImage(Pictures::kAddCategory, kAddAt.x(), kAddAt.y());
    GetButton(kDeleteId)->SetImage(Pictures::kRemoveCategory, kDeleteAt.x(), kDeleteAt.y());
    GetButton(kOkId)->SetImage(Pictures::kOk, kOkX, kButtonsY);
    GetButton(kCancelId)->SetImage(Pictures::kCancel, kCancelX, kButtonsY);
    CObImgButton *html = GetButton(kHtmlId);
    html->SetImage(Pictures::kEditHtml, 0, 0);
    // The picture is set first because right alignment needs the button's width. QRect's right()
    // and bottom() are the last pixels inside, hence the + 1: the button ends at x = 494 and
    // starts at y = 440 + 5.
    html->move(kDescriptionRect.right() + 1 - html->width(), kDescriptionRect.bottom() + 1 + kHtmlBelow);

    connect(GetButton(kAddId), &CObImgButton::clicked, this, &CItemInfoDlg::OnAdd);
    connect(GetButton(kDeleteId), &CObImgButton::clicked, this, &CItemInfoDlg::OnDelete);
    connect(GetButton(kOkId), &CObImgButton::clicked, this, &CItemInfoDlg::OnOk);
    connect(GetButton(kCancelId), &CObImgButton::clicked, this, &CItemInfoDlg::reject);
    connect(html, &CObImgButton::clicked, this, &CItemInfoDlg::OnHtml);
}

CObImgButton *CItemInfoDlg::GetButton(int id) const
{
    return CObImgButton::Find(m_buttons, id);
}

void CItemInfoDlg::showEvent(QShowEvent *event)
{
    CLmPopupDialog::showEvent(event);
    // A dialog can be shown more than once; filling it again would overwrite what was typed and
    // add the chosen rows twice.
    if (m_opened)
        return;
    m_opened = true;
    Open();
}

// Copies the record into the fields, m_htmlText and m_chosen. Later edits touch those copies until
// OnOk writes them back.
void CItemInfoDlg::Open()
{
    m_title->setText(m_record.title);
    m_tags->setText(m_record.tag);
    m_description->setPlainText(withLfOnly(m_record.explanation));
    m_link->setText(m_record.link);
    m_htmlText = m_record.htmlText;
    m_chosen = m_record.categories;
    // Rows are added in the order of m_chosen, which sets up the match between row and index that
    // OnDelete relies on.
    for (const CCategory &category : m_chosen)
        AddChosenRow(CategoryChoice::RowTexts(category.path));
    if (m_link->text().isEmpty())
        m_link->setText(CategoryChoice::kLinkHint);
    // The service is asked once the window stands, so that a failure is told over it.
    Post(this, [this] { LoadFirstLevel(); });
}

void CItemInfoDlg::LoadFirstLevel()
{
    CCategoryArray &entries = m_levels[0];
    if (!ServiceApi::GetCategories(m_host, kFirstLevelParent, m_pnsCd, entries))
        LmMessage(this, kNoCategoriesText);
    for (int i = 0; i < entries.GetCount(); ++i) {
        CCategory &entry = entries.GetAt(i);
        // A first-level path is just the name. LoadLevel extends it, so the levels read "A", "A|B"
        // and "A|B|C".
        entry.path = entry.name;
        m_levelLists[0]->addItem(entry.name);
    }
    if (entries.GetCount() > 0) {
        m_levelLists[0]->setCurrentIndex(0);
        // Selecting in code does not emit activated, so the next level has to be loaded
        // explicitly.
        LoadLevel(1);
    }
}

// Refills level (1 or 2) and the levels below it from the entry chosen one level up.
void CItemInfoDlg::LoadLevel(int level)
{
    // Each list is cleared together with its array, since Selected uses the position in one as an
    // index into the other. Lower levels go too, as they belong to the previous parent.
    for (int below = level; below < CategoryChoice::kLevelCount; ++below) {
        m_levelLists[size_t(below)]->clear();
        m_levels[size_t(below)].RemoveAll();
    }
    // Points into the array one level up, which neither this call nor the recursion below changes,
    // so it stays valid throughout.
    const CCategory *parent = Selected(level - 1);
    if (!parent)
        return;
    CCategoryArray &entries = m_levels[size_t(level)];
    ServiceApi::GetCategories(m_host, parent->id, m_pnsCd, entries);
    for (int i = 0; i < entries.GetCount(); ++i) {
        CCategory &entry = entries.GetAt(i);
        entry.path = CategoryChoice::ChildPath(parent->path, entry.name);
        m_levelLists[size_t(level)]->addItem(entry.name);
    }
    // With no children this list and those below stay empty, and OnAdd falls back to the entry
    // above.
    if (entries.GetCount() == 0)
        return;
    m_levelLists[size_t(level)]->setCurrentIndex(0);
    // LoadLevel(1) goes on to LoadLevel(2), where the recursion ends.
    if (level + 1 < CategoryChoice::kLevelCount)
        LoadLevel(level + 1);
}

const CCategory *CItemInfoDlg::Selected(int level) const
{
    const int index = m_levelLists[size_t(level)]->currentIndex();
    const CCategoryArray &entries = m_levels[size_t(level)];
    // An empty list has index -1, which gives null. The pointer returned is good until that level
    // is loaded again.
    return index >= 0 && index < entries.GetCount() ? &entries.GetAt(index) : nullptr;
}

void CItemInfoDlg::AddChosenRow(const QStringList &texts)
{
    const int row = m_chosenList->rowCount();
    m_chosenList->insertRow(row);
    // Missing names still get an item with empty text, so every cell of the row exists. The table
    // takes ownership of the items.
    for (int column = 0; column < CategoryChoice::kLevelCount; ++column)
        m_chosenList->setItem(row, column, new QTableWidgetItem(texts.value(column)));
}

void CItemInfoDlg::OnAdd()
{
    const CCategory *level1 = Selected(0);
    if (!level1)
        return;
    const CCategory *level2 = Selected(1);
    const CCategory *level3 = Selected(2);
    // The deepest level that has a selection is the category added, so a branch without a third
    // level can be chosen at its second.
    const CCategory &entry = level3 ? *level3 : level2 ? *level2 : *level1;
    if (CategoryChoice::Contains(m_chosen, entry.id)) {
        LmMessage(this, kAlreadyChosenText);
        return;
    }
    // The row and the entry are both appended at the end, which keeps row numbers and m_chosen
    // indices equal.
    AddChosenRow({level1->name, level2 ? level2->name : QString(), level3 ? level3->name : QString()});
    m_chosen.Add(entry);
}

void CItemInfoDlg::OnDelete()
{
    const QList<QTableWidgetItem *> selected = m_chosenList->selectedItems();
    if (selected.isEmpty())
        return;
    // Whole rows are selected, one at a time, so the items returned share a row and the first is
    // enough.
    const int row = selected.first()->row();
    m_chosenList->removeRow(row);
    // Must remove the same position as the table did, or later deletions and the saved categories
    // would no longer match what is displayed.
    m_chosen.RemoveAt(row);
}

void CItemInfoDlg::OnOk()
{
    // The hint is display text, so it is turned into an empty link before saving.
    const QString link = CategoryChoice::IsLinkHint(m_link->text()) ? QString() : m_link->text();
    // Both checks come before the first write to m_record, so a refused OK leaves the record
    // untouched and the window open with the focus on the field to fill in.
    if (m_title->text().isEmpty()) {
        LmMessage(this, kNoTitleText);
        m_title->setFocus();
        return;
    }
    if (m_chosen.GetCount() == 0) {
        LmMessage(this, kNoCategoryText);
        m_levelLists[0]->setFocus();
        return;
    }
    m_record.title = m_title->text();
    m_record.tag = m_tags->text();
    // Restores the CR LF line ends that Open removed for the edit control.
    m_record.explanation = CategoryChoice::ToCrLf(m_description->toPlainText());
    m_record.categories = m_chosen;
    m_record.link = link;
    m_record.htmlText = m_htmlText;
    accept();
}

// The HTML description is edited on its own; the description text is left as it is.
void CItemInfoDlg::OnHtml()
{
    CHtmlDlg editor(this);
    editor.SetHtmlText(m_htmlText);
    // Cancelling the editor keeps the earlier HTML. Accepted text waits in m_htmlText and reaches
    // the record when this dialog is confirmed too.
    if (editor.exec() == QDialog::Accepted)
        m_htmlText = editor.GetHtmlText();
}

bool CItemInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::FocusIn && CategoryChoice::IsLinkHint(m_link->text()))
        m_link->clear();
    else if (watched == m_link && event->type() == QEvent::FocusOut && m_link->text().isEmpty())
        m_link->setText(CategoryChoice::kLinkHint);
    // The event is passed on, so the field still does its own focus handling after its text has
    // changed.
    return CLmPopupDialog::eventFilter(watched, event);
}

/*
 * Shows a paged product list and hands back the entry the user picks. The first show posts a
 * search: FirstSearch asks the service for page 1 and takes the totals from the answer, while
 * LoadPage fetches another page with the remembered search text. Both put the products in m_items,
 * and FillList copies them to the table in the same order, so a row number is also an index into
 * m_items; OnOpen relies on that. ShowPageState derives the status line and page buttons from the
 * page numbers, so it must run after they change.
 */
#include "dialogs/openfiledlg.h"

#include "dialogs/pagenobutton.h"
#include "service/openitemarray.h"
#include "service/serviceapi.h"
#include "skin/lmmessage.h"
#include "skin/obimgbutton.h"
#include "skin/posted.h"
#include "support/koreanfonts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

constexpr int kFontPoints = 9;

const QRect kSearchTextRect(14, 38, 250, 22);
const QPoint kSearchAt(270, 37);
const QRect kFilterRect(340, 38, 100, 22);
const QRect kStatusRect(450, 38, 255, 22);
const QRect kListRect(12, 68, 695, 330);
constexpr int kNavigationY = 408;
constexpr int kBackTenX = 178;
constexpr int kPreviousX = 204;
constexpr int kNextX = 490;
constexpr int kForwardTenX = 516;
constexpr int kPageButtonWidth = 24;
constexpr int kPageButtonGap = 2; // between the page buttons, and beside the arrows
constexpr int kButtonsY = 442;
constexpr int kOpenX = 295;
constexpr int kCancelX = 367;

struct Column
{
    const char16_t *title;
    int width;
    Qt::Alignment alignment;
};
// The order here must match rowTexts and the cases of the comparison in OpenItemSort, which counts
// columns from 1. The number of entries must stay OpenItemSort::kColumnCount, the bound of the
// loops that index this table.
constexpr Column kColumns[] = {
    {u"제목", 250, Qt::AlignLeft},
    {u"카테고리", 200, Qt::AlignLeft},
    {u"전체", 40, Qt::AlignHCenter},
    {u"LM", 40, Qt::AlignHCenter},
    {u"상태", 60, Qt::AlignHCenter},
    {u"등록일", 100, Qt::AlignHCenter},
};

struct Filter
{
    const char16_t *text;
    char useType;
};
// The position in this table is also the combo box index, because the constructor adds the
// captions in this order. UseType turns the index back into the letter sent with a request.
constexpr Filter kFilters[] = {{u"전체", 'A'}, {u"공개", 'Y'}, {u"비공개", 'N'}, {u"임시저장", 'T'}};

QStringList rowTexts(const COpenItem &item)
{
    return {item.itemNm, item.cateNm, QString::number(item.totCnt), QString::number(item.lmiCnt), item.statusNm,
        item.regDtm};
}

} // namespace

// The child widgets get the dialog as parent, so Qt deletes them with it and the member pointers
// own nothing.
COpenFileDlg::COpenFileDlg(const QString &host, const QString &pnsCd, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_host(host)
    , m_pnsCd(pnsCd)
    , m_searchField(new QLineEdit(this))
    , m_filter(new QComboBox(this))
    , m_status(new QLabel(this))
    , m_list(new QTableWidget(0, OpenItemSort::kColumnCount, this))
    , m_buttons {new CObImgButton(this, kSearchId), new CObImgButton(this, kBackTenId),
          new CObImgButton(this, kPreviousId), new CObImgButton(this, kNextId), new CObImgButton(this, kForwardTenId),
          new CObImgButton(this, kOpenId), new CObImgButton(this, kCancelId)}
{
    setFont(QFont(KoreanFonts::kGulimChe.toString(), kFontPoints));
    SetTitle(QStringLiteral("불러오기"));
    SetBackground(Pictures::kOpenBackground);
    SizeToBackground();

    m_searchField->setObjectName(QString::number(kSearchTextId));
    m_searchField->setGeometry(kSearchTextRect);
    m_filter->setObjectName(QString::number(kFilterId));
    m_filter->setGeometry(kFilterRect);
    for (const Filter &filter : kFilters)
        m_filter->addItem(QString::fromUtf16(filter.text));
    m_status->setObjectName(QString::number(kStatusId));
    m_status->setGeometry(kStatusRect);
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_list->setObjectName(QString::number(kListId));
    m_list->setGeometry(kListRect);
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < OpenItemSort::kColumnCount; ++column) {
        auto *header = new QTableWidgetItem(QString::fromUtf16(kColumns[column].title));
        header->setTextAlignment(kColumns[column].alignment | Qt::AlignVCenter);
        m_list->setHorizontalHeaderItem(column, header);
        m_list->setColumnWidth(column, kColumns[column].width);
    }
    m_list->horizontalHeader()->setSectionsClickable(true);

    GetButton(kSearchId)->SetImage(Pictures::kSearch, kSearchAt.x(), kSearchAt.y());
    GetButton(kBackTenId)->SetImage(Pictures::kFirstPage, kBackTenX, kNavigationY);
    GetButton(kPreviousId)->SetImage(Pictures::kPreviousPage, kPreviousX, kNavigationY);
    GetButton(kNextId)->SetImage(Pictures::kNextPage, kNextX, kNavigationY);
    GetButton(kForwardTenId)->SetImage(Pictures::kLastPage, kForwardTenX, kNavigationY);
    GetButton(kOpenId)->SetImage(Pictures::kOk, kOpenX, kButtonsY);
    GetButton(kCancelId)->SetImage(Pictures::kCancel, kCancelX, kButtonsY);
    // The page buttons start hidden; ShowPageState decides which of them appear. Each handler
    // captures the button's index rather than a page number, since the page it stands for depends
    // on the block shown at the time of the click.
    for (int index = 0; index < PageNavigation::kButtonCount; ++index) {
        auto *button = new CPageNoButton(this);
        button->setObjectName(QString::number(kFirstPageButtonId + index));
        button->hide();
        connect(button, &CPageNoButton::clicked, this, [this, index] { OnPageButton(index); });
        m_pageButtons[size_t(index)] = button;
    }

    using PageNavigation::Arrow;
    connect(GetButton(kSearchId), &CObImgButton::clicked, this, &COpenFileDlg::FirstSearch);
    connect(m_searchField, &QLineEdit::returnPressed, this, &COpenFileDlg::FirstSearch);
    connect(GetButton(kBackTenId), &CObImgButton::clicked, this, [this] { OnArrow(Arrow::BackTen); });
    connect(GetButton(kPreviousId), &CObImgButton::clicked, this, [this] { OnArrow(Arrow::Previous); });
    connect(GetButton(kNextId), &CObImgButton::clicked, this, [this] { OnArrow(Arrow::Next); });
    connect(GetButton(kForwardTenId), &CObImgButton::clicked, this, [this] { OnArrow(Arrow::ForwardTen); });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &COpenFileDlg::OnHeaderClicked);
    // The row and column of the signal are dropped. OnOpen reads the selection instead, so a
    // double click and the open button take the same path.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &COpenFileDlg::OnOpen);
    connect(GetButton(kOpenId), &CObImgButton::clicked, this, &COpenFileDlg::OnOpen);
    connect(GetButton(kCancelId), &CObImgButton::clicked, this, &COpenFileDlg::reject);
}

CObImgButton *COpenFileDlg::GetButton(int id) const
{
    return CObImgButton::Find(m_buttons, id);
}

void COpenFileDlg::showEvent(QShowEvent *event)
{
    CLmPopupDialog::showEvent(event);
    if (m_opened)
        return;
    // Set before posting, so that a dialog hidden and shown again keeps its list instead of
    // searching anew.
    m_opened = true;
    // The list is asked for once the window stands, so that a failure is told over it.
    Post(this, [this] { FirstSearch(); });
}

QChar COpenFileDlg::UseType() const
{
    // A combo box without a selection reports -1; max turns that into 0, the first filter, 'A'.
    const int index = std::max(m_filter->currentIndex(), 0);
    return QLatin1Char(kFilters[index].useType);
}

void COpenFileDlg::FirstSearch()
{
    // Kept for LoadPage, so that text typed later but not yet searched for does not change the
    // list being paged through.
    m_searchText = m_searchField->text();
    // Rows and items are emptied together before the request, so after a failure no old row is
    // left to open.
    m_list->setRowCount(0);
    m_items.clear();
    COpenItemArray answer;
    const bool read = ServiceApi::GetItemList(m_host, 1, m_pnsCd, m_searchText, UseType(), answer);
    if (!read) {
        LmMessage(this, kListFailedText);
    } else {
        m_items.assign(answer.begin(), answer.end());
        m_lastPage = answer.maxPage;
        m_totalCount = answer.totCnt;
        m_currentPage = 1;
        if (m_items.empty()) {
            // With current page 0, PageNavigation returns no target and no button page: the arrows
            // do nothing and the page buttons are hidden. The status line then reads 0 for all
            // three numbers.
            m_currentPage = m_lastPage = m_totalCount = 0;
            LmMessage(this, kNoProductsText);
        }
        // The new page is in the service's order, so the sort state is reset to unsorted before
        // the rows are filled.
        m_sort.Reset();
        FillList();
        ShowPageState();
    }
    m_searchField->setFocus();
}

void COpenFileDlg::LoadPage(int page)
{
    m_list->setRowCount(0);
    m_items.clear();
    COpenItemArray answer;
    if (ServiceApi::GetItemList(m_host, page, m_pnsCd, m_searchText, UseType(), answer)) {
        m_items.assign(answer.begin(), answer.end());
        if (m_items.empty())
            LmMessage(this, kEmptyPageText);
        // The page number is taken from the answer, not from the argument. After a failed request
        // it stays as it was, so the arrows still count from the last page the service reported.
        m_currentPage = answer.curPageNo;
    } else {
        LmMessage(this, kListFailedText);
    }
    m_sort.Reset();
    FillList();
    ShowPageState();
}

// Rebuilds the rows from m_items. The table owns the cells given to setItem and deletes the one it
// replaces, so refilling after a sort leaks nothing.
void COpenFileDlg::FillList()
{
    m_list->setRowCount(int(m_items.size()));
    for (int row = 0; row < int(m_items.size()); ++row) {
        const QStringList texts = rowTexts(m_items[size_t(row)]);
        for (int column = 0; column < OpenItemSort::kColumnCount; ++column) {
            auto *cell = new QTableWidgetItem(texts[column]);
            cell->setTextAlignment(kColumns[column].alignment | Qt::AlignVCenter);
            m_list->setItem(row, column, cell);
        }
    }
}

void COpenFileDlg::ShowPageState()
{
    m_status->setText(QStringLiteral("%1 건  |  %2/%3 페이지").arg(m_totalCount).arg(m_currentPage).arg(m_lastPage));
    for (int index = 0; index < PageNavigation::kButtonCount; ++index) {
        CPageNoButton *button = m_pageButtons[size_t(index)];
        // On page 12 of 17 the block is 11 to 17, so indexes 0 to 6 show those pages and indexes 7
        // to 9 get no page and are hidden.
        const std::optional<int> page = PageNavigation::ButtonPage(index, m_currentPage, m_lastPage);
        button->setVisible(page.has_value());
        button->SetPageNo(page.value_or(0));
        // An empty optional equals no number, so a hidden button is not marked as current.
        button->SetCurrent(page == m_currentPage);
    }
    LayOutPageButtons();
}

// The visible buttons stand in one row between "<" and ">", centred in the room between them.
void COpenFileDlg::LayOutPageButtons()
{
    // isHidden() tests the button's own hidden state. isVisible() would also be false while the
    // dialog itself is not shown, and the row would then be laid out as empty.
    const int visible = int(std::count_if(
        m_pageButtons.begin(), m_pageButtons.end(), [](const CPageNoButton *button) { return !button->isHidden(); }));
    const QRect previous = GetButton(kPreviousId)->geometry();
    const int left = previous.right() + 1 + kPageButtonGap;
    const int right = GetButton(kNextId)->geometry().left() - kPageButtonGap;
    // Gaps stand only between buttons: ten take 10 * 24 + 9 * 2 = 258 pixels, three take 76. The
    // max keeps the gap count from becoming -1 when no button is visible.
    const int rowWidth = visible * kPageButtonWidth + std::max(visible - 1, 0) * kPageButtonGap;
    int x = left + (right - left - rowWidth) / 2;
    for (CPageNoButton *button : m_pageButtons) {
        if (button->isHidden())
            continue;
        button->setGeometry(x, previous.top(), kPageButtonWidth, previous.height());
        x += kPageButtonWidth + kPageButtonGap;
    }
}

void COpenFileDlg::OnArrow(PageNavigation::Arrow arrow)
{
    if (const std::optional<int> page = PageNavigation::Target(arrow, m_currentPage, m_lastPage))
        LoadPage(*page);
}

void COpenFileDlg::OnPageButton(int index)
{
    if (m_currentPage == 0)
        return;
    // The index counts from the first page of the current block: on page 12 the block starts at
    // 11, so index 3 loads page 14.
    LoadPage(PageNavigation::BlockOf(m_currentPage, m_lastPage).first + index);
}

void COpenFileDlg::OnHeaderClicked(int index)
{
    m_sort.Click(index);
    // The items themselves are reordered, not just the table, so that rows and items still match
    // when OnOpen looks one up. The selection is cleared because its row may now hold another
    // product.
    m_sort.Apply(m_items);
    m_list->clearSelection();
    FillList();
}

void COpenFileDlg::OnOpen()
{
    const QList<QTableWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    // Checks the row against the items before indexing, so a row without an item leaves the dialog
    // open.
    if (row < 0 || row >= int(m_items.size()))
        return;
    // Copied before accept() ends the dialog, so the caller finds the choice in GetChosenItem().
    m_chosen = m_items[size_t(row)];
    accept();
}

#pragma once

#include "dialogs/openitemsort.h"
#include "dialogs/pagenavigation.h"
#include "service/openitem.h"
#include "skin/lmpopupdialog.h"

#include <array>
#include <vector>

class CObImgButton;
class CPageNoButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// Picks one of the seller's products stored on the service: a list of 15 to a page with a title
// search, a filter by publication state, sorting of the page by column and page navigation. On
// Accepted the chosen product's list entry, keys included, is in GetChosenItem().
class COpenFileDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COpenFileDlg)

public:
    static constexpr int kSearchTextId = 1026;
    static constexpr int kSearchId = 1092;
    static constexpr int kFilterId = 1105;
    static constexpr int kStatusId = 1121;
    static constexpr int kListId = 1040;
    static constexpr int kBackTenId = 1093;
    static constexpr int kPreviousId = 1094;
    static constexpr int kFirstPageButtonId = 1122;
    static constexpr int kNextId = 1095;
    static constexpr int kForwardTenId = 1096;
    static constexpr int kOpenId = 1005;
    static constexpr int kCancelId = 1010;

    static inline const QString kListFailedText = QStringLiteral("파일을 불러오지 못했습니다");
    static inline const QString kNoProductsText = QStringLiteral("등록된 파일이 없습니다.");
    static inline const QString kEmptyPageText = QStringLiteral("목록을 불러오지 못했습니다..");

    // host and pnsCd are the session's service host and user code.
    COpenFileDlg(const QString &host, const QString &pnsCd, QWidget *parent = nullptr);

    const COpenItem &GetChosenItem() const { return m_chosen; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetLastPage() const { return m_lastPage; }
    int GetTotalCount() const { return m_totalCount; }
    // The products of the page shown, in the order of the rows.
    const std::vector<COpenItem> &GetItems() const { return m_items; }
    const OpenItemSort &GetSort() const { return m_sort; }
    CObImgButton *GetButton(int id) const;
    CPageNoButton *GetPageButton(int index) const { return m_pageButtons[size_t(index)]; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FirstSearch();
    void LoadPage(int page);
    void FillList();
    void ShowPageState();
    void LayOutPageButtons();
    void OnArrow(PageNavigation::Arrow arrow);
    void OnPageButton(int index);
    void OnHeaderClicked(int index);
    void OnOpen();
    QChar UseType() const;

    QString m_host;
    QString m_pnsCd;
    std::vector<COpenItem> m_items;
    COpenItem m_chosen;
    int m_currentPage = 0;
    int m_lastPage = 0;
    int m_totalCount = 0;
    OpenItemSort m_sort;
    QString m_searchText;
    bool m_opened = false;

    QLineEdit *m_searchField;
    QComboBox *m_filter;
    QLabel *m_status;
    QTableWidget *m_list;
    std::array<CObImgButton *, 7> m_buttons;
    std::array<CPageNoButton *, PageNavigation::kButtonCount> m_pageButtons;
};

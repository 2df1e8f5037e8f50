#pragma once

#include "product/productheader.h"
#include "skin/lmpopupdialog.h"
#include "support/categoryarray.h"

#include <array>

class CObImgButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

// The product's descriptive data: title, any number of categories chosen from the service's
// three-level tree, link, search tags, description text and HTML description. The caller sets the
// record, runs the dialog and, on Accepted, takes the record back; the record changes only on OK,
// the HTML edited on the way included. The category levels are read from the service while the
// dialog is open.
class CItemInfoDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CItemInfoDlg)

public:
    static constexpr int kTitleId = 1016;
    static constexpr int kLevel1Id = 1090;
    static constexpr int kLevel2Id = 1094;
    static constexpr int kLevel3Id = 1095;
    static constexpr int kAddId = 1019;
    static constexpr int kChosenListId = 1091;
    static constexpr int kDeleteId = 1028;
    static constexpr int kLinkId = 1018;
    static constexpr int kTagsId = 1017;
    static constexpr int kDescriptionId = 1020;
    static constexpr int kOkId = 1023;
    static constexpr int kCancelId = 1024;
    static constexpr int kHtmlId = 1025;

    static inline const QString kNoCategoriesText = QStringLiteral("카테고리 정보를 읽어 오지 못했습니다.");
    static inline const QString kAlreadyChosenText = QStringLiteral("이미 등록 되었습니다.");
    static inline const QString kNoTitleText = QStringLiteral("제목을 입력하세요.");
    static inline const QString kNoCategoryText = QStringLiteral("하나이상의 카테고리를 등록 하셔야 합니다.");

    // host and pnsCd are the session's service host and user code, for the category requests.
    CItemInfoDlg(const QString &host, const QString &pnsCd, QWidget *parent = nullptr);

    void SetRecord(const ProductHeader &record) { m_record = record; }
    const ProductHeader &GetRecord() const { return m_record; }

    // The categories chosen so far, in the order added.
    const CCategoryArray &GetChosen() const { return m_chosen; }
    CObImgButton *GetButton(int id) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Open();
    void LoadFirstLevel();
    void LoadLevel(int level);
    void AddChosenRow(const QStringList &texts);
    void OnAdd();
    void OnDelete();
    void OnOk();
    void OnHtml();
    const CCategory *Selected(int level) const;

    QString m_host;
    QString m_pnsCd;
    ProductHeader m_record;
    std::array<CCategoryArray, 3> m_levels;
    CCategoryArray m_chosen;
    QString m_htmlText; // as the HTML editor last gave it back
    bool m_opened = false;

    QLineEdit *m_title;
    std::array<QComboBox *, 3> m_levelLists;
    QTableWidget *m_chosenList;
    QLineEdit *m_link;
    QLineEdit *m_tags;
    QPlainTextEdit *m_description;
    std::array<CObImgButton *, 5> m_buttons;
};

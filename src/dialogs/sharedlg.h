#pragma once

#include "skin/lmpopupdialog.h"
#include "support/uploadanswer.h"

#include <QSize>

#include <array>

class CObImgButton;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The HTML snippets that publish a saved product on the seller's own shop pages, each copied to
// the clipboard with its button: a link button, the detail page address, the true-size viewer and
// the mini viewer in a chosen or typed size. The viewer carries the upload answer's key1, the mini
// viewer its key2.
class CShareDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CShareDlg)

public:
    static constexpr int kButtonImage1Id = 1103;
    static constexpr int kCopyButtonId = 1111;
    static constexpr int kAddressId = 1026;
    static constexpr int kCopyAddressId = 1112;
    static constexpr int kViewerId = 1027;
    static constexpr int kCopyViewerId = 1113;
    static constexpr int kViewerSize1Id = 1106;
    static constexpr int kViewerWidthId = 1028;
    static constexpr int kViewerHeightId = 1029;
    static constexpr int kMiniViewerId = 1030;
    static constexpr int kCopyMiniViewerId = 1117;
    static constexpr int kMiniViewerSize1Id = 1114;
    static constexpr int kMiniViewerWidthId = 1031;
    static constexpr int kMiniViewerHeightId = 1032;
    static constexpr int kCloseId = 1011;
    // A size choice beyond the offered ones: the typed width and height.
    static constexpr int kCustomSize = -1;

    // host: the service host; itemId and answer: the saved product's identifier and the answer of
    // its last upload.
    CShareDlg(const QString &host, const QString &itemId, const CUploadAnswer &answer, QWidget *parent = nullptr);

    QString GetAddress() const;
    QString GetViewerSnippet() const;
    QString GetMiniViewerSnippet() const;
    int GetViewerChoice() const { return m_viewerChoice; }
    int GetMiniViewerChoice() const { return m_miniViewerChoice; }
    QRadioButton *GetRadio(int id) const;
    QLineEdit *GetSizeField(int id) const;
    CObImgButton *GetButton(int id) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Remembers the choice, checks its radio button and rewrites the snippet; a typed size that
    // is not valid leaves everything as it was.
    void ChooseViewerSize(int choice);
    void ChooseMiniViewerSize(int choice);
    void CopyButtonSnippet();
    void CopyText(const QString &text);

    QString m_host;
    QString m_itemId;
    CUploadAnswer m_keys;
    int m_viewerChoice = 0;
    int m_miniViewerChoice = 0;

    QButtonGroup *m_buttonImages;
    std::array<QRadioButton *, 4> m_viewerSizes;
    std::array<QRadioButton *, 3> m_miniViewerSizes;
    QLineEdit *m_address;
    QPlainTextEdit *m_viewer;
    QPlainTextEdit *m_miniViewer;
    std::array<QLineEdit *, 4> m_sizeFields;
    std::array<CObImgButton *, 5> m_buttons;
};

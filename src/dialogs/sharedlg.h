#pragma once

#include "skin/lmpopupdialog.h"
#include "support/uploadanswer.h"

#include <QSize>

#include <array>
#include <vector>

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
    int GetViewerChoice() const { return m_choosers[kViewer].choice; }
    int GetMiniViewerChoice() const { return m_choosers[kMiniViewer].choice; }
    QRadioButton *GetRadio(int id) const;
    QLineEdit *GetSizeField(int id) const;
    CObImgButton *GetButton(int id) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A viewer snippet with its size: one of the offered sizes (a radio button each) or the size
    // typed in its two fields.
    struct SizeChooser
    {
        QSize (*offeredSize)(int choice);
        QString (*snippetTemplate)();
        QString key;
        QPlainTextEdit *snippet;
        std::vector<QRadioButton *> radios {};
        QLineEdit *width = nullptr;
        QLineEdit *height = nullptr;
        int choice = 0;
    };
    static constexpr size_t kViewer = 0;
    static constexpr size_t kMiniViewer = 1;

    // Remembers the choice, checks its radio button and rewrites the snippet; a typed size that
    // is not valid leaves everything as it was.
    void ChooseSize(SizeChooser &chooser, int choice);
    void CopyButtonSnippet();
    void CopyText(const QString &text);

    QString m_host;
    QString m_itemId;

    QButtonGroup *m_buttonImages;
    QLineEdit *m_address;
    QPlainTextEdit *m_viewer;
    QPlainTextEdit *m_miniViewer;
    std::array<SizeChooser, 2> m_choosers; // the viewer's, the mini viewer's
    std::array<CObImgButton *, 5> m_buttons;
};

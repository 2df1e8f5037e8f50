#pragma once

#include "skin/lmpopupdialog.h"

#include <QPoint>
#include <QTimer>

#include <functional>
#include <vector>

class CObHtmlEditView;
class CObImgButton;

// A small WYSIWYG editor for the product's HTML description. The caller sets the HTML text, runs
// the dialog and, on Accepted, takes the edited HTML back; Cancel leaves the text as given. The
// text appears half a second after the window opens; an empty text opens the initial document.
class CHtmlDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CHtmlDlg)

public:
    static constexpr int kBoldId = 1092;
    static constexpr int kItalicId = 1094;
    static constexpr int kUnderlineId = 1093;
    static constexpr int kAlignLeftId = 1095;
    static constexpr int kAlignCentreId = 1096;
    static constexpr int kAlignRightId = 1097;
    static constexpr int kOkId = 1011;
    static constexpr int kCancelId = 1010;
    static constexpr int kLoadDelayMs = 500;

    // The page an empty HTML text starts from.
    static inline const QString kInitialDocument
        = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                         "<HTML><HEAD>\r\n"
                         "<META content=\"text/html; charset=ks_c_5601-1987\" http-equiv=Content-Type>\r\n"
                         "<META name=GENERATOR content=\"MSHTML 8.00.7600.16968\"></HEAD>\r\n"
                         "<BODY>\r\n"
                         "</BODY></HTML>\r\n");

    explicit CHtmlDlg(QWidget *parent = nullptr);

    void SetHtmlText(const QString &html) { m_html = html; }
    const QString &GetHtmlText() const { return m_html; }

    CObHtmlEditView *GetView() const { return m_view; }
    CObImgButton *GetButton(int id) const;
    // True once the text is in the view.
    bool IsLoaded() const { return !m_load.isActive() && m_opened; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CObImgButton *AddButton(int id, PictureId picture, QPoint at, std::function<void()> action);
    void Load();
    void OnOk();

    QString m_html;
    CObHtmlEditView *m_view;
    std::vector<CObImgButton *> m_buttons;
    QTimer m_load;
    bool m_opened = false;
};

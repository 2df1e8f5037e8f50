/*
 * Shows one style sheet at a time under two tabs and turns a request to close into a notification
 * for the main window. A tab click goes to ShowSheet, which swaps the sheet if its kind differs,
 * loads the current style into it and marks the tab. The sheets work on the same target and styles
 * that the panel holds by reference.
 */
#include "properitydlg.h"

#include "annotationstyles.h"
#include "annotationtarget.h"
#include "proplinesheet.h"
#include "proptextboxsheet.h"
#include "skin/obimgbutton.h"

#include <QPainter>

namespace {

// The panel is moved by its top rows, like a title bar.
constexpr int kCaptionHeight = 23;
constexpr QPoint kCloseAt(250, 5);
constexpr QPoint kTextTabAt(10, 125);
constexpr QPoint kLineTabAt(70, 125);

CObImgButton *makeButton(QWidget *parent, int id, PictureId picture, QPoint at)
{
    auto *button = new CObImgButton(parent, id);
    button->SetImage(picture, at.x(), at.y());
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CProperityDlg::CProperityDlg(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent)
    : CLmDialog(parent)
    , m_target(target)
    , m_styles(styles)
    , m_close(makeButton(this, kCloseId, Pictures::kPopupClose, kCloseAt))
    , m_textTab(makeButton(this, kTextTabId, Pictures::kTextTab, kTextTabAt))
    , m_lineTab(makeButton(this, kLineTabId, Pictures::kLineTab, kLineTabAt))
    , m_sliders(new CEffectSliders(target, this, CEffectSliders::Track::Plain))
{
    m_background = Pictures::loadPixmap(Pictures::kPropertyBackground);
    // Without this test, a null pixmap would fix the panel at 0 by 0.
    if (!m_background.isNull())
        setFixedSize(m_background.size());
    SetCaptionHeight(kCaptionHeight);
    connect(m_close, &CObImgButton::clicked, this, [this] { PostMainNotify(MainNotify::HideProperties); });
    connect(m_sliders, &CEffectSliders::ToneSet, this, &CProperityDlg::ToneSet);
    connect(m_textTab, &CObImgButton::clicked, this, [this] { ShowSheet(DRT_TEXTBOX); });
    connect(m_lineTab, &CObImgButton::clicked, this, [this] { ShowSheet(DRT_LINE); });
    ShowSheet(DRT_TEXTBOX);
}

void CProperityDlg::ShowSheet(int type)
{
    // The current tab's sheet is reused and only reloaded. An unknown kind returns before anything
    // changes, so the old sheet and tab marks stay.
    if (!m_sheet || m_sheet->GetType() != type) {
        CPropSheetDlg *sheet = nullptr;
        if (type == DRT_TEXTBOX)
            sheet = new CPropTextBoxSheet(m_target, m_styles, this);
        else if (type == DRT_LINE)
            sheet = new CPropLineSheet(m_target, m_styles, this);
        else
            return;
        sheet->setGeometry(kSheetArea);
        sheet->show();
        // Null on the first call, where delete does nothing. A pointer obtained earlier from
        // GetSheet is invalid after this.
        delete m_sheet;
        m_sheet = sheet;
    }
    if (type == DRT_TEXTBOX)
        m_sheet->SetProp(m_styles.textBox);
    else
        m_sheet->SetProp(m_styles.line);
    // SetProp fills only the sheet's record; this brings it to the controls, so it has to come
    // second.
    m_sheet->Exchange(false);
    m_textTab->SetCheck(type == DRT_TEXTBOX);
    m_lineTab->SetCheck(type == DRT_LINE);
}

void CProperityDlg::reject()
{
    PostMainNotify(MainNotify::HideProperties);
}

void CProperityDlg::DrawBackground(QPainter &painter)
{
    painter.drawPixmap(0, 0, m_background);
}

#include "dialogs/htmldlg.h"

#include "dialogs/obhtmleditview.h"
#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

namespace {

constexpr int kFontPoints = 8;
// The editing view fills the window but for these margins.
constexpr int kViewLeft = 8;
constexpr int kViewRight = 8;
constexpr int kViewTop = 65;
constexpr int kViewBottom = 40;
// The formatting buttons stand in one row above the view: B, I, U, a gap, then the alignments.
constexpr int kToolsX = kViewLeft;
constexpr int kToolsY = 34;
constexpr int kToolGap = 10;
constexpr int kButtonsBelowView = 7;
constexpr int kButtonSpacing = 8;

} // namespace

CHtmlDlg::CHtmlDlg(QWidget *parent)
    : CLmPopupDialog(parent)
    , m_view(new CObHtmlEditView(this))
{
    setFont(QFont(KoreanFonts::kShellDialog.toString(), kFontPoints));
    SetTitle(QStringLiteral("HTML Editor"));
    SetBackground(Pictures::kHtmlBackground);
    SizeToBackground();

    m_view->setGeometry(rect().adjusted(kViewLeft, kViewTop, -kViewRight, -kViewBottom));

    int x = kToolsX;
    const auto tool = [this, &x](int id, PictureId picture, std::function<void()> action) {
        x = AddButton(id, picture, QPoint(x, kToolsY), std::move(action))->geometry().right() + 1;
    };
    tool(kBoldId, Pictures::kBold, [this] { m_view->Bold(); });
    tool(kItalicId, Pictures::kItalic, [this] { m_view->Italic(); });
    tool(kUnderlineId, Pictures::kUnderline, [this] { m_view->Underline(); });
    x += kToolGap;
    tool(kAlignLeftId, Pictures::kHtmlAlignLeft, [this] { m_view->Justify(Qt::AlignLeft); });
    tool(kAlignCentreId, Pictures::kHtmlAlignCentre, [this] { m_view->Justify(Qt::AlignHCenter); });
    tool(kAlignRightId, Pictures::kHtmlAlignRight, [this] { m_view->Justify(Qt::AlignRight); });

    const int buttonsY = m_view->geometry().bottom() + 1 + kButtonsBelowView;
    CObImgButton *ok = AddButton(kOkId, Pictures::kOk, QPoint(0, buttonsY), [this] { OnOk(); });
    CObImgButton *cancel = AddButton(kCancelId, Pictures::kCancel, QPoint(0, buttonsY), [this] { reject(); });
    ok->move(width() / 2 - kButtonSpacing / 2 - ok->width(), buttonsY);
    cancel->move(width() / 2 + kButtonSpacing / 2, buttonsY);

    m_load.setSingleShot(true);
    m_load.setInterval(kLoadDelayMs);
    connect(&m_load, &QTimer::timeout, this, &CHtmlDlg::Load);
}

CObImgButton *CHtmlDlg::AddButton(int id, PictureId picture, QPoint at, std::function<void()> action)
{
    auto *button = new CObImgButton(this, id);
    button->SetImage(picture, at.x(), at.y());
    // The formatting buttons act on the view's selection, which must keep the focus.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &CObImgButton::clicked, this, std::move(action));
    m_buttons.push_back(button);
    return button;
}

CObImgButton *CHtmlDlg::GetButton(int id) const
{
    for (CObImgButton *button : m_buttons) {
        if (button->GetId() == id)
            return button;
    }
    return nullptr;
}

void CHtmlDlg::showEvent(QShowEvent *event)
{
    CLmPopupDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    m_view->setFocus();
    m_load.start();
}

void CHtmlDlg::Load()
{
    m_view->LoadHtml(m_html.isEmpty() ? kInitialDocument : m_html);
}

void CHtmlDlg::OnOk()
{
    // Confirmed before the text was shown: the seller changed nothing, and the view does not
    // hold the text yet.
    if (IsLoaded())
        m_html = m_view->SaveHtml();
    accept();
}

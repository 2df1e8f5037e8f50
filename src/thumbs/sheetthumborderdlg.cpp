/*
 * Runs the order sheet: Open copies each photograph's working path and thumbnail, the grid edits
 * the order, and the preview reads a larger picture from the path when asked. Starting indexes tie
 * the parts together: the grid reports a pressed entry by its starting index, which is also its
 * place in m_workingPaths, so previews stay right however the entries are dragged. OK stores the
 * grid's order and posts 1 to the main window; cancel posts 0 and leaves the stored order alone.
 */
#include "thumbs/sheetthumborderdlg.h"

#include "product/imgfilearray.h"
#include "skin/obimgbutton.h"
#include "skin/pictures.h"
#include "support/imageservices.h"
#include "support/koreanfonts.h"
#include "thumbs/lmthumborderctrl.h"
#include "thumbs/orderpreviewpanel.h"

#include <QPainter>

#include <algorithm>

using namespace OrderSheetLayout;

namespace {

const QColor kCountColour(183, 183, 183);
constexpr int kCountPoints = 9;

// A picture that cannot be loaded becomes a null pixmap of height 0, so without the header picture
// HeaderHeight is 0 and DrawBackground skips the tiling.
QPixmap LoadPixmap(PictureId id)
{
    const std::optional<QImage> picture = Pictures::load(id);
    return picture ? QPixmap::fromImage(*picture) : QPixmap();
}

} // namespace

CSheetThumbOrderDlg::CSheetThumbOrderDlg(QWidget *parent)
    : CLmSheetDlg(parent)
    , m_header(LoadPixmap(Pictures::kSheetHeader))
    , m_hint(LoadPixmap(Pictures::kOrderHint))
    , m_preview(new COrderPreviewPanel(this))
    , m_grid(new CLmThumbOrderCtrl(this))
{
    setWindowFlags(Qt::Widget); // a child of the main window, in place of its editing area
    m_grid->setObjectName(QString::number(CLmThumbOrderCtrl::kId));
    connect(AddButton(kOkId, Pictures::kSheetOk), &CObImgButton::clicked, this, &CSheetThumbOrderDlg::OnOk);
    connect(AddButton(kCancelId, Pictures::kSheetCancel), &CObImgButton::clicked, this,
        [this] { PostMainNotify(MainNotify::ImageOrder, 0); });
    // The preview needs no reset: its index is a starting index, which restoring the order does
    // not change.
    connect(AddButton(kResetId, Pictures::kResetOrder), &CObImgButton::clicked, m_grid, &CLmThumbOrderCtrl::Restore);
    connect(m_grid, &CLmThumbOrderCtrl::Notified, this, &CSheetThumbOrderDlg::OnGridNotify);
    connect(m_preview, &COrderPreviewPanel::ArrowClicked, this, &CSheetThumbOrderDlg::OnArrow);
}

// Fills the first null slot of m_buttons, so the array needs a slot for each button; the
// constructor's three calls use up its three.
CObImgButton *CSheetThumbOrderDlg::AddButton(ControlId id, PictureId picture)
{
    auto *button = new CObImgButton(this, id);
    button->SetImage(picture, 0, 0);
    button->setFocusPolicy(Qt::NoFocus);
    *std::find(m_buttons.begin(), m_buttons.end(), nullptr) = button;
    return button;
}

// Reads the id through every slot it passes, so it may be called only once the constructor has
// filled them.
CObImgButton *CSheetThumbOrderDlg::GetButton(ControlId id) const
{
    const auto found = std::find_if(
        m_buttons.begin(), m_buttons.end(), [id](const CObImgButton *button) { return button->GetId() == id; });
    return found != m_buttons.end() ? *found : nullptr;
}

void CSheetThumbOrderDlg::Open(const QRect &rect, const CImgFileArray &images)
{
    m_workingPaths.clear();
    QList<QImage> thumbnails;
    // Both lists are filled in one loop so that index i means the same photograph in the grid and
    // in m_workingPaths.
    for (int i = 0; i < images.GetCount(); ++i) {
        m_workingPaths << images.GetAt(i).workingPath;
        thumbnails << images.GetAt(i).thumbnail;
    }
    // The new geometry comes first, because Layout places the buttons and the grid by the sheet's
    // current size.
    setGeometry(rect);
    Layout();
    m_grid->LoadEntries(thumbnails);
    update();
}

QString CSheetThumbOrderDlg::GetCountText() const
{
    return QStringLiteral("갯수: %1 개").arg(m_workingPaths.size());
}

void CSheetThumbOrderDlg::Layout()
{
    const int header = HeaderHeight();
    CObImgButton *ok = GetButton(kOkId);
    CObImgButton *cancel = GetButton(kCancelId);
    CObImgButton *reset = GetButton(kResetId);
    // Right to left, since each button is placed from the position its right neighbour has just
    // been given.
    ok->move(OkPosition(width(), header, ok->size()));
    cancel->move(LeftOf(ok->pos(), header, cancel->size()));
    reset->move(LeftOf(cancel->pos(), header, reset->size()));
    m_preview->setGeometry(PanelRect(header));
    m_grid->setGeometry(GridRect(size(), header));
}

void CSheetThumbOrderDlg::DrawBackground(QPainter &painter)
{
    painter.fillRect(rect(), Qt::white);
    if (!m_header.isNull())
        painter.drawTiledPixmap(QRect(0, 0, width(), HeaderHeight()), m_header);
    painter.drawPixmap(0, 0, m_hint);
    QFont font(KoreanFonts::kGulim.toString());
    font.setPointSize(kCountPoints);
    painter.setFont(font);
    painter.setPen(kCountColour);
    painter.drawText(kCountRect, Qt::AlignCenter | Qt::TextSingleLine, GetCountText());
}

void CSheetThumbOrderDlg::ExcludeFromPaint(QRegion &region)
{
    region -= m_grid->geometry();
    region -= m_preview->geometry();
}

void CSheetThumbOrderDlg::OnGridNotify(OrderGridNotify code, int value)
{
    // Pressing the photograph already shown does not read its file again.
    if (code == OrderGridNotify::EntryPressed && value != m_preview->GetIndex())
        ShowPreview(value);
}

void CSheetThumbOrderDlg::OnArrow(Arrow which)
{
    // Steps through starting indexes, so the arrows follow the order the sheet was opened with,
    // not the grid's present arrangement.
    if (const std::optional<int> next = Step(m_preview->GetIndex(), which, int(m_workingPaths.size())))
        ShowPreview(*next);
}

void CSheetThumbOrderDlg::ShowPreview(int index)
{
    if (index < 0 || index >= m_workingPaths.size())
        return;
    // Fitted to the picture area here, because the panel paints the picture at its own size.
    const auto loaded = ImageServices::loadFitted(m_workingPaths.at(index), PictureArea(m_preview->size()).size());
    m_preview->SetPreview(index, loaded ? loaded->picture : QImage());
}

void CSheetThumbOrderDlg::OnOk()
{
    // Stored before posting, so the order is there when the main window reads it. Dragging the
    // last of three photographs to the front gives 2, 0, 1.
    m_confirmed = m_grid->GetOrder();
    PostMainNotify(MainNotify::ImageOrder, 1);
}

/*
 * Puts a button bar over a CLmMeasureCtrl and turns the buttons into calls on it. The control
 * holds the picture, orientation, markers and zoom; the sheet itself holds only the length and its
 * unit. Zoom travels both ways: ShowZoom copies the control's zoom to the slider after a load, a
 * layout or a fit, and OnZoomSlider copies the slider's position to the control. OK passes only
 * with a picture, a line longer than zero and a length, and asks for the length if there is none
 * yet.
 */
#include "sheetmeasuredlg.h"

#include "lmmeasurectrl.h"
#include "measuresizedlg.h"
#include "scale/measuresizearray.h"
#include "skin/lmmessage.h"
#include "skin/obimgbutton.h"
#include "skin/pictures.h"
#include "skin/zoomsliderctrl.h"
#include "support/koreanfonts.h"

#include <QPainter>

#include <algorithm>

namespace {

// QRect built from two points includes both corners, so the second point is one less than the
// exclusive corner noted beside it: 232 to 309 is 78 pixels wide, and 11 to 25 is 15 high.
const QRect kZoomSliderRect(QPoint(232, 11), QPoint(309, 25)); // (232, 11) - (310, 26)
const QRect kZoomTextRect(QPoint(320, 11), QPoint(361, 25)); // (320, 11) - (362, 26)
const QColor kZoomTextColour(118, 120, 132);
constexpr int kZoomTextPoints = 10;
constexpr int kOkRightMargin = 10;
constexpr int kCancelGap = 5;
constexpr int kEndButtonsTop = 5;

} // namespace

CSheetMeasureDlg::CSheetMeasureDlg(CMeasureSizeArray &sizes, QWidget *parent)
    : CLmSheetDlg(parent)
    , m_sizes(sizes)
    , m_measure(new CLmMeasureCtrl(this))
    , m_zoom(new CZoomSliderCtrl(this))
{
    setWindowFlags(Qt::Widget); // a child of the main window, in place of its editing area
    m_header = Pictures::loadPixmap(Pictures::kSheetHeader);

    AddButton(kHorizontalId, Pictures::kMeasureHorizontal, {14, 3})->SetCheck(true);
    AddButton(kVerticalId, Pictures::kMeasureVertical, {119, 3});
    AddButton(kFitId, Pictures::kFit, {372, 5});
    AddButton(kRotateId, Pictures::kRotate, {401, 5});
    AddButton(kDetailsId, Pictures::kMeasureDetails, {490, 5});
    AddButton(kEnterLengthId, Pictures::kEnterLength, {579, 5});
    // Cancel and OK keep only their top from here. Their x of 0 is replaced in Layout, which
    // depends on the width of the sheet.
    AddButton(kCancelId, Pictures::kSheetCancel, {0, kEndButtonsTop});
    AddButton(kOkId, Pictures::kSheetOk, {0, kEndButtonsTop});
    connect(GetButton(kHorizontalId), &CObImgButton::clicked, this,
        [this] { ChooseOrientation(MeasureOrientation::Horizontal); });
    connect(GetButton(kVerticalId), &CObImgButton::clicked, this,
        [this] { ChooseOrientation(MeasureOrientation::Vertical); });
    connect(GetButton(kFitId), &CObImgButton::clicked, this, &CSheetMeasureDlg::OnFit);
    connect(GetButton(kRotateId), &CObImgButton::clicked, this, &CSheetMeasureDlg::OnRotate);
    connect(GetButton(kDetailsId), &CObImgButton::clicked, this, &CSheetMeasureDlg::DetailsRequested);
    connect(GetButton(kEnterLengthId), &CObImgButton::clicked, this, [this] { EnterLength(false); });
    connect(GetButton(kCancelId), &CObImgButton::clicked, this, [this] { PostMainNotify(MainNotify::Measurement, 0); });
    connect(GetButton(kOkId), &CObImgButton::clicked, this, &CSheetMeasureDlg::OnOk);

    m_zoom->Create(kZoomSliderRect, this, kZoomSliderId);
    m_zoom->SetThumbImage(Pictures::kZoomThumb);
    m_zoom->SetTrackImages(Pictures::kZoomTrackLeft, Pictures::kZoomTrackMiddle, Pictures::kZoomTrackRight);
    m_zoom->SetPos(0);
    m_zoom->SetNotify(kZoomNotify);
    // Connected last, so nothing that the setup above may emit reaches OnZoomSlider.
    connect(m_zoom, &CObSliderCtrl::Notify, this, &CSheetMeasureDlg::OnZoomSlider);
}

// Creates a button and puts it in the first empty slot of m_buttons, where GetButton finds it by
// id. The array has eight slots and the constructor fills all eight, so a further button needs a
// larger array: with no empty slot, find returns end(), which must not be written to.
CObImgButton *CSheetMeasureDlg::AddButton(ControlId id, PictureId picture, QPoint at)
{
    auto *button = new CObImgButton(this, id);
    button->SetImage(picture, at.x(), at.y());
    // A click on the bar leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    const auto slot = std::find(m_buttons.begin(), m_buttons.end(), nullptr);
    *slot = button;
    return button;
}

CObImgButton *CSheetMeasureDlg::GetButton(ControlId id) const
{
    return CObImgButton::Find(m_buttons, id);
}

bool CSheetMeasureDlg::Open(const QRect &rect, const QString &photoPath)
{
    setGeometry(rect);
    Layout();
    // Layout has already shown a zoom, but the one from before this photograph; ShowZoom runs
    // again after the load, whether or not it succeeded, to pick up the current value.
    const bool loaded = m_measure->LoadImage(photoPath);
    ShowZoom();
    return loaded;
}

MeasureOrientation CSheetMeasureDlg::GetOrientation() const
{
    return m_measure->GetOrientation();
}

std::array<QPointF, 2> CSheetMeasureDlg::GetMeasuredPoints() const
{
    return m_measure->GetMeasuredPoints();
}

QString CSheetMeasureDlg::GetZoomText() const
{
    return CZoomSliderCtrl::PercentText(m_zoom->GetPos());
}

void CSheetMeasureDlg::Layout()
{
    const int headerHeight = m_header.height();
    // The control gets all the room below the header. A sheet shorter than the header would give a
    // negative height, so it is held at 0; a header picture that failed to load has height 0 and
    // the control then starts at the top.
    m_measure->setGeometry(0, headerHeight, width(), std::max(height() - headerHeight, 0));
    CObImgButton *ok = GetButton(kOkId);
    CObImgButton *cancel = GetButton(kCancelId);
    // Placed from the right edge, OK first because Cancel is measured from it: in a sheet 1000
    // wide with buttons of 60, OK goes to 1000 - 10 - 60 = 930 and Cancel to 930 - 5 - 60 = 865.
    ok->move(width() - kOkRightMargin - ok->width(), ok->y());
    cancel->move(ok->x() - kCancelGap - cancel->width(), cancel->y());
    ShowZoom();
}

void CSheetMeasureDlg::ShowZoom()
{
    m_zoom->SetZoom(m_measure->GetZoom());
    update(kZoomTextRect);
}

void CSheetMeasureDlg::DrawBackground(QPainter &painter)
{
    if (!m_header.isNull())
        painter.drawTiledPixmap(QRect(0, 0, width(), m_header.height()), m_header);
    painter.setFont(KoreanFonts::paintFont(KoreanFonts::kGulim, kZoomTextPoints));
    painter.setPen(kZoomTextColour);
    // The text is computed from the slider's position at each paint, so changing the zoom needs
    // only an update of kZoomTextRect.
    painter.drawText(kZoomTextRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, GetZoomText());
}

void CSheetMeasureDlg::ExcludeFromPaint(QRegion &region)
{
    region -= m_measure->geometry();
}

// Sets both checks from the one argument, so that exactly one of the pair is on, also when the
// button clicked was already chosen.
void CSheetMeasureDlg::ChooseOrientation(MeasureOrientation orientation)
{
    m_measure->SetOrientation(orientation);
    GetButton(kHorizontalId)->SetCheck(orientation == MeasureOrientation::Horizontal);
    GetButton(kVerticalId)->SetCheck(orientation == MeasureOrientation::Vertical);
}

void CSheetMeasureDlg::OnFit()
{
    m_measure->FitToWindow();
    ShowZoom();
}

void CSheetMeasureDlg::OnRotate()
{
    // The new state is derived from the control's tool mode, not from the button, so the check
    // mark follows the control.
    const bool rotate = m_measure->GetToolMode() != CLmMeasureCtrl::ToolMode::Rotate;
    m_measure->SetToolMode(rotate ? CLmMeasureCtrl::ToolMode::Rotate : CLmMeasureCtrl::ToolMode::Normal);
    GetButton(kRotateId)->SetCheck(rotate);
}

void CSheetMeasureDlg::OnOk()
{
    // A line of no length gives no scale; the seller fixes the markers or cancels.
    if (!m_measure->HasImage() || m_measure->GetMeasuredLength() <= 0) {
        LmMessage(this, m_measure->HasImage() ? kNoLineText : kNoPhotoText);
        return;
    }
    // No length has been accepted yet. The dialog is asked to confirm the measurement itself once
    // it is accepted; a length entered earlier is used without asking again.
    if (m_length <= 0) {
        EnterLength(true);
        return;
    }
    PostMainNotify(MainNotify::Measurement, 1);
}

// Opens the dialog without blocking, filled with the current length and unit. They change only if
// it is accepted; cancelling leaves them, and the measurement, as they were.
void CSheetMeasureDlg::EnterLength(bool thenConfirm)
{
    auto *dialog = new CMeasureSizeDlg(m_sizes, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetLength(m_length, m_unit);
    dialog->SetOrientation(GetOrientation());
    connect(dialog, &QDialog::accepted, this, [this, dialog, thenConfirm] {
        // The length and unit are stored before the notification is posted, because the main
        // window reads them from this sheet in answer to it. The dialog can still be read here, as
        // its deletion waits for the event loop.
        m_length = dialog->GetLength();
        m_unit = dialog->GetUnit();
        m_sizes.Add({m_length, int(m_unit)});
        if (thenConfirm)
            PostMainNotify(MainNotify::Measurement, 1);
    });
    dialog->open();
}

void CSheetMeasureDlg::OnZoomSlider(int, SliderNotify, int)
{
    if (!m_measure->HasImage())
        return;
    m_measure->SetZoom(CZoomSliderCtrl::ZoomFromPos(m_zoom->GetPos()));
    // Only the text is repainted. ShowZoom would write the control's zoom back into the slider
    // that is being moved.
    update(kZoomTextRect);
}

/*
 * Runs the editor's main window and keeps its canvas, thumbnail strip, zoom slider and buttons in
 * step with the open product. A button either acts on the canvas here or hands a workflow command
 * to RunCommand. Changes to the product come back as signals, and the slots connected to them
 * update the strip and the canvas. Sheets lie over the working area and report through
 * OnMainNotify. StoreCanvas has to succeed before a sheet button opens its sheet or a new image
 * order is applied, because both work from the stored copies.
 */
#include "maindlg.h"

#include "annotations/drcomment.h"
#include "annotations/drmgr.h"
#include "canvas/canvastarget.h"
#include "canvas/lmeditctrl.h"
#include "canvasphotos.h"
#include "delayedtooltip.h"
#include "mainbuttons.h"
#include "mainlayout.h"
#include "mainpopups.h"
#include "product/openproduct.h"
#include "sheethost.h"
#include "skin/framedragger.h"
#include "skin/lmmessage.h"
#include "skin/obimgbutton.h"
#include "skin/zoomsliderctrl.h"
#include "support/koreanfonts.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/thumbstrip.h"
#include "windowmonitor.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

using namespace MainLayout;

namespace {

const QString kNewProductTip = QStringLiteral("새로운 파일을 생성합니다.");
const QString kDrawingToolsTip = QStringLiteral("선과 텍스트 상자를 그리는 도구를 엽니다.");
const QString kAboutEntry = QStringLiteral("LmEditor 정보(&A)...");
const QString kCalibrateFirst = QStringLiteral("카드크기 설정하세요.");
const QString kMeasureFirst = QStringLiteral("실측정보를 입력하세요.");
const QString kUndoTip = QStringLiteral("실행취소");
const QString kRedoTip = QStringLiteral("다시실행");
// %1 takes the name the history gives the step; UpdateHistoryButtons fills it in.
const QString kUndoStepTip = QStringLiteral("되돌리기: %1");
const QString kRedoStepTip = QStringLiteral("다시실행: %1");

constexpr int kIndicatorPoints = 10;
constexpr int kNoticePoints = 9;
const QColor kZoomTextColour(118, 120, 132);

// The pieces are told apart by their place in this list alone: top row, bottom row, then the left
// and right sides. Two swapped entries would still compile and draw the wrong edge.
FramePieces mainFramePieces()
{
    using namespace Pictures;
    return LoadFramePieces({kMainFrameTopLeft, kMainFrameTop, kMainFrameTopRight, kMainFrameBottomLeft,
        kMainFrameBottom, kMainFrameBottomRight, kMainFrameLeft, kMainFrameRight});
}

// Without a screen the start size itself is the answer, so bounding the start size by it changes
// nothing.
QSize availableRoom(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? screen->availableGeometry().size() : kStartSize;
}

} // namespace

CMainDlg::CMainDlg(COpenProduct &product, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint)
    , m_product(product)
    , m_monitorWatch(new CWindowMonitor(*this))
    , m_frame(mainFramePieces())
    , m_sheets(new CSheetHost(*this))
{
    // The window's own sizes, unless the screen's free area is smaller (a small monitor, or a large
    // desktop scaling): then it fits, with its caption and buttons on the screen.
    const QSize room = availableRoom(*this);
    // boundedTo limits width and height separately: a size of 1000 by 700 in a room of 1366 by 650
    // becomes 1000 by 650.
    const QSize minimum = kMinimumSize.boundedTo(room);
    setMinimumSize(minimum);
    resize(kStartSize.boundedTo(room));
    if (const QScreen *on = screen(); on && size() != kStartSize)
        move(on->availableGeometry().topLeft());
    auto *dragger = new CFrameDragger(this, kCaptionHeight);
    dragger->SetResizeCorner(kResizeCorner, minimum);

    // Layout looks the buttons up with at() and uses the canvas, so none of this may be laid out
    // before the controls exist. The resize above is harmless in that respect: Qt holds back the
    // resize event of a window that is not shown yet, and Layout is called by hand below.
    CreateButtons();
    CreateZoomSlider();
    CreateCalibrationNotice();
    CDrMgr::InitCommentResources();
    CreateCanvas();
    CreateStrip();
    // From here on the order follows what the constructors take: the photo keeper and the target
    // need the canvas, and the popups need the target. The canvas's connections were made earlier,
    // but they reach m_popups through this when a signal arrives, not when they are made.
    m_photos = std::make_unique<CCanvasPhotos>(m_product, *m_canvas, m_monitorWatch->DrawingScale());
    connect(m_monitorWatch, &CWindowMonitor::monitorChanged, this, &CMainDlg::UpdateCalibrationNotice);
    connect(m_monitorWatch, &CWindowMonitor::drawingScaleChanged, this, &CMainDlg::FollowDrawingScale);
    m_target = std::make_unique<CCanvasTarget>(*m_canvas);
    m_popups = std::make_unique<CMainPopups>(*this, *m_target, m_styles);
    connect(m_popups.get(), &CMainPopups::Notified, this, &CMainDlg::OnMainNotify);
    ConnectProduct();
    CreateHistoryKeys();

    // The sheet host is given the controls a sheet covers. The top row is flagged false in the
    // table and stays out of the list, so the window can still be minimized or closed while a
    // sheet is open.
    QList<QWidget *> underSheet = {m_canvas, m_strip, m_zoom};
    for (const MainButton &button : MainButtons::kTable) {
        if (button.underSheet)
            underSheet << m_buttons.at(button.id);
    }
    m_sheets->SetMainControls(underSheet);

    Layout();
    setWindowIcon(QIcon(Pictures::kProgramIcon));
    m_canvas->SetMode(CLmEditCtrl::ModeSelect);
    UpdateCropButton();
    UpdateViewButtons();
    UpdateScrollButtons();
    UpdateHistoryButtons();
}

CMainDlg::~CMainDlg()
{
    // The product outlives the window: nothing of it may call back into a window half gone, and
    // the canvas lets go of the history it acts on.
    disconnect(&m_product, nullptr, this, nullptr);
    disconnect(&m_product.Histories(), nullptr, this, nullptr);
    m_canvas->ResetImage();
    m_sheets->Close();
    // Destroyed here rather than with the other members, while the canvas they act on still
    // exists; the child widgets are deleted later, by the base class destructor.
    m_popups.reset();
}

// Makes one button for each row of the table. commands.at() throws for an id without a command, so
// a row added to the table also needs an entry in ButtonCommands.
void CMainDlg::CreateButtons()
{
    const std::map<int, std::function<void()>> commands = ButtonCommands();
    for (const MainButton &entry : MainButtons::kTable) {
        auto *button = new CObImgButton(this, entry.id);
        // Top row buttons have no position of their own: they start at x 0, y 6, and Layout moves
        // them once their widths are known.
        const QPoint at = entry.at.value_or(QPoint(0, MainButtons::kTopRowY));
        button->SetImage(entry.picture, at.x(), at.y());
        button->setAccessibleName(entry.caption.toString());
        // A click leaves the keyboard focus where it was, on the canvas or in an open editor.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &CObImgButton::clicked, this, commands.at(entry.id));
        m_buttons[entry.id] = button;
    }
    new CDelayedToolTip(m_buttons.at(IdNewProduct), kNewProductTip);
    new CDelayedToolTip(m_buttons.at(IdDrawingTools), kDrawingToolsTip);
}

void CMainDlg::CreateZoomSlider()
{
    using namespace Pictures;
    m_zoom = new CZoomSliderCtrl(this);
    m_zoom->Create(kZoomSliderRect, this, kZoomSliderId);
    m_zoom->SetThumbImage(kZoomThumb);
    m_zoom->SetTrackImages(kZoomTrackLeft, kZoomTrackMiddle, kZoomTrackRight);
    m_zoom->SetRange(CZoomSliderCtrl::kMinimum, CZoomSliderCtrl::kMaximum);
    m_zoom->SetPos(0);
    m_zoom->SetNotify(CObSliderCtrl::kNotifyMessage);
    // Connected last, so that setting the range and position cannot reach OnZoomNotify, which uses
    // the canvas, and the canvas is created after the slider.
    connect(m_zoom, &CObSliderCtrl::Notify, this, &CMainDlg::OnZoomNotify);
}

void CMainDlg::CreateCalibrationNotice()
{
    m_calibrationNotice = new QLabel(this);
    m_calibrationNotice->setTextFormat(Qt::RichText);
    m_calibrationNotice->setFont(KoreanFonts::paintFont(KoreanFonts::kGulim, kNoticePoints));
    m_calibrationNotice->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
    // The notice is rich text with a link in it, and the link runs the same command as the
    // settings button.
    connect(m_calibrationNotice, &QLabel::linkActivated, this, [this] { RunCommand(MainCommand::Settings); });
    UpdateCalibrationNotice();
}

void CMainDlg::UpdateCalibrationNotice()
{
    // A ruler nobody checked: the seller hears that true size is not to be trusted on this monitor.
    if (m_monitorWatch->HasOwnCalibration())
        m_calibrationNotice->hide();
    else {
        // Two cases are left when the monitor has no calibration of its own: a usable scale taken
        // from elsewhere, or no scale at all. The text tells the seller which one applies.
        m_calibrationNotice->setText(GetDrawingScale().IsCalibrated() ? kBorrowedCalibrationText : kNotCalibratedText);
        m_calibrationNotice->show();
    }
}

void CMainDlg::CreateCanvas()
{
    m_canvas = new CLmEditCtrl(this);
    m_canvas->setGeometry(CanvasRect(size()));
    // An uncalibrated scale is not passed on here, so the canvas starts with the scale it was
    // built with.
    if (GetDrawingScale().IsCalibrated())
        m_canvas->SetScreenScale(GetDrawingScale().x, GetDrawingScale().y);
    // A hand cursor that can't be loaded is replaced by Qt's open hand. The select cursor gets no
    // substitute here and goes to the canvas as it was loaded.
    const std::optional<QCursor> hand = Pictures::loadCursor(Pictures::kHandCursor);
    m_canvas->SetCursors(Pictures::loadCursor(Pictures::kSelectCursor), hand.value_or(QCursor(Qt::OpenHandCursor)));
    // Posted, as the canvas's reports are: they arrive after the canvas has finished its own work.
    connect(
        m_canvas, &CLmEditCtrl::selectionChanged, this, [this] { m_popups->OnSelectionChanged(); },
        Qt::QueuedConnection);
    connect(m_canvas, &CLmEditCtrl::cropFinished, this, &CMainDlg::OnCropFinished, Qt::QueuedConnection);
    // Unlike its neighbours this one is not posted: the thumbnail is taken from the picture at
    // once, while the current image is still the one it belongs to.
    connect(m_canvas, &CLmEditCtrl::pictureMade, this, &CMainDlg::RenewThumbnail);
    connect(
        m_canvas, &CLmEditCtrl::pictureNotRestored, this, [this] { LmMessage(this, kPictureNotRestoredText); },
        Qt::QueuedConnection);
    connect(
        m_canvas, &CLmEditCtrl::photographNotRead, this, [this] { LmMessage(this, kPhotoNotLoadedText); },
        Qt::QueuedConnection);
    connect(
        m_canvas, &CLmEditCtrl::cropNotKept, this, [this] { LmMessage(this, kCropNotKeptText); },
        Qt::QueuedConnection);
    // Also delivered at once, because it carries a pointer: a posted report could arrive after the
    // comment has been deleted.
    connect(m_canvas, &CLmEditCtrl::CommentEditRequested, this,
        [this](CDrComment *comment) { m_popups->OpenCommentEditor(comment); });
    m_canvas->installEventFilter(this);
}

void CMainDlg::CreateStrip()
{
    m_strip = new CLmThumbnailCtrl(this);
    m_strip->setGeometry(QRect(kStripAt, ThumbStrip::SizeForCells(kStripCells)));
    m_strip->SetBadge(Pictures::load(Pictures::kMeasuredBadge).value_or(QImage()));
    // The strip asks here before it moves its selection on. The answer is false for the photograph
    // already shown, for an index out of range and for one that can't be loaded.
    m_strip->SetImageSelector([this](int index) { return SelectImage(index); });
}

void CMainDlg::CreateHistoryKeys()
{
    // Window-wide, so they work wherever the focus is; a text editor takes its own undo keys first.
    const auto add = [this](const QKeySequence &keys, bool back) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, back] {
            // Keys that a text editor does not claim still leave the typing alone.
            if (!m_canvas->IsEditing())
                TakeStep(back);
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), true);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    // Both signals are needed: the index changes with a step inside one history, the active stack
    // when another history takes over.
    connect(&m_product.Histories(), &QUndoGroup::indexChanged, this, &CMainDlg::UpdateHistoryButtons);
    connect(&m_product.Histories(), &QUndoGroup::activeStackChanged, this, &CMainDlg::UpdateHistoryButtons);
}

// Signals without a connection type run inside the product's own call, so an index they carry
// still fits the list when the slot reads it. The posted one carries no index. All of them have
// this window as receiver, which is what lets the destructor cut them in one call.
void CMainDlg::ConnectProduct()
{
    connect(&m_product, &COpenProduct::imageAdded, this, &CMainDlg::OnImageAdded);
    connect(&m_product, &COpenProduct::imageRemoved, this, &CMainDlg::OnImageRemoved);
    connect(&m_product, &COpenProduct::currentImageChanged, this, &CMainDlg::OnCurrentImageChanged);
    connect(&m_product, &COpenProduct::productCleared, this, &CMainDlg::OnProductCleared);
    connect(&m_product, &COpenProduct::imagesReordered, this, &CMainDlg::OnImagesReordered);
    connect(&m_product, &COpenProduct::measurementChanged, this, &CMainDlg::OnMeasurementChanged);
    // The picture is kept and written again before the working copies are read.
    connect(
        &m_product, &COpenProduct::workingCopyNotStored, this, [this] { LmMessage(this, kFileNotSavedText); },
        Qt::QueuedConnection);
    connect(&m_product, &COpenProduct::thumbnailChanged, this,
        [this](int index) { m_strip->ReplaceThumbnail(index, m_product.Images().GetAt(index).thumbnail); });
}

void CMainDlg::AddSheetProvider(CSheetProvider *provider)
{
    m_sheets->AddProvider(provider);
}

// Gives null for an unknown id, where m_buttons.at() would throw.
CObImgButton *CMainDlg::GetButton(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

CLmSheetDlg *CMainDlg::GetSheet() const
{
    return m_sheets->GetSheet();
}

std::optional<SheetKind> CMainDlg::GetSheetKind() const
{
    return m_sheets->GetKind();
}

QString CMainDlg::GetPageIndicator() const
{
    return PageIndicatorText(m_product.CurrentImage(), m_product.Images().GetCount());
}

QString CMainDlg::GetZoomText() const
{
    return CZoomSliderCtrl::PercentText(m_zoom->GetPos());
}

// This is the monitor's device scale. The canvas works with GetDrawingScale instead, and the two
// must not be exchanged.
TrueSize::ScreenScale CMainDlg::GetScreenScale() const
{
    return m_monitorWatch->DeviceScale();
}

void CMainDlg::SetScreenScale(const TrueSize::ScreenScale &scale)
{
    m_monitorWatch->Calibrate(scale);
}

TrueSize::ScreenScale CMainDlg::GetDrawingScale() const
{
    return m_monitorWatch->DrawingScale();
}

const TrueSize::MonitorDescription &CMainDlg::GetMonitor() const
{
    return m_monitorWatch->Monitor();
}

// ---- The monitor the window is on -------------------------------------------------------------

void CMainDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_monitorWatch->Watch();
}

bool CMainDlg::event(QEvent *event)
{
    // Sent when the window has moved to another monitor (and, with some platforms, when the
    // scaling of its monitor changed).
    if (event->type() == QEvent::ScreenChangeInternal)
        m_monitorWatch->Watch();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The event type exists from Qt 6.6 on, hence the version check. The event goes on to QDialog
    // in either case.
    if (event->type() == QEvent::DevicePixelRatioChange)
        m_monitorWatch->Follow();
#endif
    return QDialog::event(event);
}

void CMainDlg::FollowDrawingScale()
{
    // GetDrawingScale returns a value; binding it to a const reference keeps it alive to the end
    // of the function.
    const TrueSize::ScreenScale &drawing = GetDrawingScale();
    m_canvas->SetScreenScale(drawing.x, drawing.y);
    // A monitor nobody calibrated can't show true size: fitted rather than at another's zoom.
    if (!drawing.IsCalibrated() && m_canvas->GetZoomMode() == CEditView::ZoomTrueSize)
        OnFit();
    // The slider reads its zoom back from the canvas, so it is updated after the new scale and a
    // possible refit have been applied.
    UpdateZoomSlider();
    UpdateViewButtons();
}

// ---- Layout and painting ----------------------------------------------------------------------

void CMainDlg::Layout()
{
    // Widths and positions share the order of kTopRow, right to left. With a window 1000 wide and
    // buttons 20 wide, the gaps there put Close at 1000 - 6 - 20 = 974 and Maximize at 974 - 1 -
    // 20 = 953.
    std::array<int, MainButtons::kTopRow.size()> widths;
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = m_buttons.at(MainButtons::kTopRow[i].id)->width();
    const auto positions = TopRowPositions(width(), widths);
    for (size_t i = 0; i < positions.size(); ++i)
        m_buttons.at(MainButtons::kTopRow[i].id)->move(positions[i]);
    m_canvas->setGeometry(CanvasRect(size()));
    m_calibrationNotice->setGeometry(NoticeRect(size()));
    m_sheets->Place(SheetRect(size()));
    // Comes after the canvas has its new geometry, since a fitted picture's zoom depends on it.
    UpdateZoomSlider();
    update();
}

void CMainDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void CMainDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painted from back to front: the white ground, the frame over it, and the texts last so the
    // frame can't cover them.
    painter.fillRect(rect(), Qt::white);
    DrawFramePieces(painter, rect(), m_frame);
    painter.setFont(KoreanFonts::paintFont(KoreanFonts::kGulim, kIndicatorPoints));
    painter.setPen(Qt::white);
    painter.drawText(kPageIndicatorRect, Qt::AlignCenter, GetPageIndicator());
    painter.setPen(kZoomTextColour);
    painter.drawText(kZoomTextRect, Qt::AlignRight | Qt::AlignVCenter, GetZoomText());
}

bool CMainDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A fitted picture changes its zoom with the canvas's size.
    if (watched == m_canvas && event->type() == QEvent::Resize)
        UpdateZoomSlider();
    return QDialog::eventFilter(watched, event);
}

// Receives the keys the focused child has left unused. QDialog would take Escape as a rejection
// and close the window, so that key must not reach the base class.
void CMainDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept(); // the window never closes on Escape
        return;
    case Qt::Key_Delete:
        m_canvas->DeleteSelected();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CMainDlg::contextMenuEvent(QContextMenuEvent *event)
{
    // The title band's menu, as a window's system menu.
    if (event->pos().y() >= kCaptionHeight)
        return;
    // exec() returns when the menu has closed, so the menu can be a local variable.
    QMenu menu(this);
    menu.addSeparator();
    menu.addAction(kAboutEntry, this, [this] { LmAbout(this); });
    menu.exec(event->globalPos());
}

// ---- Commands ---------------------------------------------------------------------------------

std::map<int, std::function<void()>> CMainDlg::ButtonCommands()
{
    // Wraps a command so that RunCommand looks for the handler at the click. The map is built in
    // the constructor, and a handler attached after that is still found.
    const auto workflow = [this](MainCommand command) { return [this, command] { RunCommand(command); }; };
    return {
        {IdMinimize, [this] { showMinimized(); }},
        {IdMaximize, [this] { isMaximized() ? showNormal() : showMaximized(); }},
        {IdClose, [this] { done(QDialog::Accepted); }}, // no question, even with unsaved changes
        {IdNewProduct, workflow(MainCommand::NewProduct)},
        {IdOpenProduct, workflow(MainCommand::OpenProduct)},
        {IdDetails, workflow(MainCommand::ProductDetails)},
        {IdSave, workflow(MainCommand::Save)},
        {IdAddPhotos, workflow(MainCommand::AddPhotos)},
        {IdPreview, workflow(MainCommand::Preview)},
        {IdShare, workflow(MainCommand::Share)},
        {IdSettings, workflow(MainCommand::Settings)},
        {IdLogout, workflow(MainCommand::Logout)},
        {IdTrueSize, [this] { OnTrueSize(); }},
        {IdFit, [this] { OnFit(); }},
        {IdMeasure, [this] { OnMeasure(); }},
        {IdCrop, [this] { OnCrop(); }},
        {IdColour, [this] { m_popups->ToggleEffect(); }},
        {IdText, [this] { OnText(); }},
        {IdDrawingTools, [this] { OnDrawingTools(); }},
        {IdUndo, [this] { TakeStep(true); }},
        {IdRedo, [this] { TakeStep(false); }},
        {IdPrint, [this] { OnSheetButton(SheetKind::Print); }},
        {IdImageOrder, [this] { OnSheetButton(SheetKind::ImageOrder); }},
        {IdRemovePhoto, [this] { OnRemovePhoto(); }},
        {IdStripBack, [this] { OnScroll(false); }},
        {IdStripForward, [this] { OnScroll(true); }},
    };
}

void CMainDlg::RunCommand(MainCommand command)
{
    // With no handler attached the workflow buttons do nothing.
    if (m_commands)
        m_commands->Run(command);
}

// Checks in turn that the monitor is calibrated, that a photograph is current and that it is
// measured. The first and last failures are explained to the seller; without a photograph nothing
// happens.
void CMainDlg::OnTrueSize()
{
    if (!GetDrawingScale().IsCalibrated()) {
        LmMessage(this, kCalibrateFirst);
        return;
    }
    const int current = m_product.CurrentImage();
    if (current < 0)
        return;
    const CImgFile &photo = m_product.Images().GetAt(current);
    if (!photo.IsMeasured()) {
        LmMessage(this, kMeasureFirst);
        return;
    }
    // The photograph's scale goes in before the mode is switched, because true size depends on it:
    // with 10 photograph pixels to the millimetre and a screen that shows 4, the zoom has to be 4
    // / 10 = 0.4.
    m_canvas->SetImageScale(photo.measurement.pixelsPerMm);
    m_canvas->SetTrueSize(true);
    UpdateZoomSlider();
    UpdateViewButtons();
}

void CMainDlg::OnFit()
{
    m_canvas->SetZoomMode(CEditView::ZoomFit);
    m_canvas->FitToWindow();
    // Fitting moves the picture under the crop tool, so the tool's buttons are placed again, after
    // the fit and not before.
    if (m_canvas->GetMode() == CLmEditCtrl::ModeCrop)
        m_canvas->PlaceCropButtons();
    m_canvas->update();
    UpdateZoomSlider();
    UpdateViewButtons();
}

void CMainDlg::OnCrop()
{
    if (!m_canvas->HasImage())
        return;
    // The button toggles: a second click leaves the crop tool and returns to selecting.
    const bool cropping = m_canvas->GetMode() == CLmEditCtrl::ModeCrop;
    m_canvas->SetMode(cropping ? CLmEditCtrl::ModeSelect : CLmEditCtrl::ModeCrop);
    UpdateCropButton();
}

void CMainDlg::OnText()
{
    if (!m_canvas->HasImage())
        return;
    if (m_canvas->GetMode() != CLmEditCtrl::ModeSelect) {
        m_canvas->SetMode(CLmEditCtrl::ModeSelect);
        UpdateCropButton();
    }
    // The cast gives null when nothing is selected or the selection is another kind of annotation;
    // then a new comment is made.
    const auto *selected = dynamic_cast<const CDrComment *>(m_canvas->GetSelected());
    if (selected && selected->prop.m_strText.isEmpty())
        return; // the comment just made is still waiting for its text
    // Relies on AddComment leaving the new comment selected, as the editor opens on the selection.
    if (m_canvas->AddComment())
        m_popups->OpenCommentEditor(dynamic_cast<CDrComment *>(m_canvas->GetSelected()));
}

void CMainDlg::OnDrawingTools()
{
    m_popups->ToggleProperties();
    // Set from what is really shown after the toggle, not from the click.
    m_buttons.at(IdDrawingTools)->SetCheck(m_popups->IsPropertiesShown());
}

void CMainDlg::TakeStep(bool back)
{
    // No step is taken without an active history, under an open sheet, or while the canvas is
    // tracking a drag, since a step could change what is being dragged.
    QUndoStack *history = m_product.Histories().activeStack();
    if (!history || m_sheets->GetSheet() || m_canvas->IsTracking())
        return;
    // A step starts from a settled canvas: the crop tool and the comment editor close, and the
    // text being typed becomes a step of its own.
    if (m_canvas->GetMode() == CLmEditCtrl::ModeCrop) {
        m_canvas->SetMode(CLmEditCtrl::ModeSelect);
        UpdateCropButton();
    }
    m_popups->CloseCommentEditor();
    // Text stored here is the newest step, so undo takes back exactly that text. Ahead of a redo
    // it clears the steps that could have been done again, as any push to a QUndoStack does, and
    // redo() then changes nothing.
    m_canvas->EndInlineEdit(true);
    // The count tells a step that replaced the picture from one that changed annotations alone. If
    // it was 3 and is 4 after undoing a crop, the popups and the slider are renewed; after undoing
    // a moved line it is still 3 and they are left alone.
    const int pictures = m_canvas->RestoredPictures();
    if (back)
        history->undo();
    else
        history->redo();
    if (m_canvas->RestoredPictures() != pictures) {
        m_popups->OnPictureStep();
        UpdateZoomSlider(); // a crop taken back or done again fits the picture anew
    }
}

// The strip's mark is kept for whichever photograph changed; the canvas is touched if that
// photograph is the one it shows.
void CMainDlg::OnMeasurementChanged(int index)
{
    const CImgFile &photo = m_product.Images().GetAt(index);
    m_strip->SetMeasured(index, photo.IsMeasured());
    m_strip->update();
    if (index != m_product.CurrentImage())
        return;
    m_canvas->SetImageScale(photo.measurement.pixelsPerMm);
    // A photograph that lost its measurement cannot stay at true size.
    if (m_canvas->GetZoomMode() == CEditView::ZoomTrueSize) {
        if (photo.IsMeasured()) {
            // At true size a new measurement means a new zoom, so the view is laid out again. In
            // the other zoom modes the scale is stored and the view stays as it is.
            m_canvas->LayoutTrueSize();
            m_canvas->update();
        } else {
            OnFit();
        }
    }
    UpdateZoomSlider();
}

// Measuring needs a current photograph, a stricter demand than OnSheetButton's, which is content
// with a list that isn't empty.
void CMainDlg::OnMeasure()
{
    if (m_product.CurrentImage() >= 0)
        OnSheetButton(SheetKind::Measure);
}

void CMainDlg::OnSheetButton(SheetKind kind)
{
    if (m_product.Images().IsEmpty())
        return;
    // A sheet reads the working copies: they must hold what the canvas shows (a crop, say) and what
    // is still being written. An edit that cannot be saved keeps the canvas as it is, and no sheet
    // opens over it.
    if (!StoreCanvas())
        return;
    ShowSheet(kind);
}

void CMainDlg::OnRemovePhoto()
{
    const int current = m_product.CurrentImage();
    if (m_product.GetState() == COpenProduct::NoProduct || current < 0)
        return;
    // Nothing is updated here: the product answers with its signals, and OnImageRemoved and
    // OnCurrentImageChanged do the rest.
    m_product.RemoveImage(current);
}

void CMainDlg::OnScroll(bool forward)
{
    m_strip->ScrollCells(forward);
    UpdateScrollButtons();
}

// ---- Sheets -----------------------------------------------------------------------------------

void CMainDlg::ShowSheet(SheetKind kind)
{
    // A sheet covers the canvas: the popups that act on it go rather than float over the sheet.
    m_popups->HideProperties();
    // HideProperties doesn't pass through OnDrawingTools, so the button has to be released here.
    m_buttons.at(IdDrawingTools)->SetCheck(false);
    m_popups->HideEffect();
    m_popups->CloseCommentEditor();
    m_sheets->Show(kind, MakeSheetContext());
}

SheetContext CMainDlg::MakeSheetContext()
{
    // The sheet gets a callback rather than the window's methods: what it reports arrives in
    // OnMainNotify, which also closes it.
    return {this, SheetRect(size()), m_product.Images(), m_product.CurrentImage(), m_measureSizes,
        [this](MainNotify code, int value) { OnMainNotify(code, value); }};
}

void CMainDlg::CloseSheet()
{
    m_sheets->Close();
}

// Takes the reports of sheets and popups. For the measuring and order sheets a value of 1 means
// the seller accepted; with other values the sheet closes and nothing is applied. Results are read
// from the sheet, so they are applied before it is closed.
void CMainDlg::OnMainNotify(MainNotify code, int value)
{
    switch (code) {
    case MainNotify::Measurement:
        if (value == 1)
            ApplyMeasurement();
        CloseSheet();
        break;
    case MainNotify::ImageOrder:
        if (value == 1 && !ApplyImageOrder())
            break; // the seller's order stays on the sheet
        CloseSheet();
        break;
    case MainNotify::ClosePrintSheet:
        CloseSheet();
        break;
    case MainNotify::HideProperties:
        m_popups->HideProperties();
        m_buttons.at(IdDrawingTools)->SetCheck(false);
        break;
    case MainNotify::HideEffect:
        m_popups->HideEffect();
        break;
    case MainNotify::CloseCommentEditor:
        m_popups->CloseCommentEditor();
        break;
    case MainNotify::ProductDetails:
        RunCommand(MainCommand::ProductDetails);
        break;
    }
}

void CMainDlg::ApplyMeasurement()
{
    // Without a measurement on the sheet the photograph keeps the one it has. Otherwise the strip
    // and canvas follow through OnMeasurementChanged.
    if (const std::optional<Measurement> measured = m_sheets->GetMeasurement())
        m_product.Measure(m_product.CurrentImage(), *measured);
}

// Returns whether the sheet may close. That is also true without a sheet, when there is nothing to
// apply.
bool CMainDlg::ApplyImageOrder()
{
    if (!m_sheets->GetSheet())
        return true;
    // Taken from the sheet first, before storing and reordering change anything.
    const QList<int> order = m_sheets->GetImageOrder();
    if (!StoreCanvas())
        return false;
    if (!m_product.Reorder(order)) {
        LmMessage(this, kOrderNotAppliedText);
        return false;
    }
    // Shows the first photograph of the new order. If index 0 is already current the call does
    // nothing, and its false is no failure, so the result isn't used.
    SelectImage(0);
    return true;
}

// ---- Photographs ------------------------------------------------------------------------------

bool CMainDlg::SelectImage(int index)
{
    // With three photographs, 0 to 2 pass, except the one already shown.
    if (index == m_product.CurrentImage() || index < 0 || index >= m_product.Images().GetCount())
        return false;
    // The open comment editor belongs to the picture that is going.
    m_popups->CloseCommentEditor();
    // The outgoing picture's edits are handed over while the canvas still holds them; after Switch
    // it shows the next photograph.
    m_photos->StoreBehind();
    // On failure the product's current index has not been touched, so it still names the earlier
    // photograph.
    if (!m_photos->Switch(index)) {
        LmMessage(this, kPhotoNotLoadedText);
        return false;
    }
    m_popups->OnImageShown();
    UpdateViewButtons();
    // Set after the switch has succeeded, so the product doesn't name a photograph that failed to
    // load. The strip's highlight follows from the signal this sends.
    m_product.SetCurrentImage(index);
    UpdateZoomSlider();
    update();
    return true;
}

bool CMainDlg::StoreCanvas()
{
    // Earlier writes are settled first, and the canvas is stored if they succeeded. A failure of
    // either gives one message and a false that makes the callers stop.
    if (m_product.SettleWorkingCopies() && m_photos->Store())
        return true;
    LmMessage(this, kFileNotSavedText);
    return false;
}

std::optional<QImage> CMainDlg::UnstoredEdits(CDrMgr &annotations) const
{
    return m_photos->Unstored(annotations);
}

void CMainDlg::OnImageAdded(int index)
{
    const CImgFile &photo = m_product.Images().GetAt(index);
    // The mark needs an entry to sit on, so it is set if the strip accepted the thumbnail.
    if (m_strip->InsertThumbnail(index, photo.thumbnail) && photo.IsMeasured())
        m_strip->SetMeasured(index);
    UpdateScrollButtons();
    update();
}

void CMainDlg::OnImageRemoved(int index)
{
    m_strip->RemoveThumbnail(index);
    UpdateScrollButtons();
    update();
}

void CMainDlg::OnImagesReordered(const QList<int> &order)
{
    m_strip->ReorderEntries(order);
}

void CMainDlg::OnCurrentImageChanged(int index)
{
    // A negative index means no photograph is current, and the canvas is emptied. Otherwise the
    // canvas is left alone: SelectImage has switched it before this signal comes.
    if (index < 0) {
        m_popups->CloseCommentEditor();
        m_canvas->ResetImage();
        UpdateViewButtons();
        UpdateZoomSlider();
    }
    m_strip->SetHighlighted(index);
    update();
}

void CMainDlg::OnProductCleared()
{
    // The editor closes before the canvas drops the picture whose comment it may be open on.
    m_popups->CloseCommentEditor();
    m_canvas->ResetImage();
    m_photos->DropAhead();
    m_strip->RemoveAll();
    UpdateViewButtons();
    UpdateZoomSlider();
    UpdateScrollButtons();
    update();
}

// ---- Reports of the canvas and the zoom slider -------------------------------------------------

void CMainDlg::OnCropFinished(bool applied)
{
    if (applied)
        UpdateZoomSlider(); // the cut picture is fitted anew
    // The report is posted, so the picture may have gone by the time it arrives. A crop applied
    // and a crop given up both end in select mode.
    if (m_canvas->HasImage()) {
        m_canvas->SetMode(CLmEditCtrl::ModeSelect);
        UpdateCropButton();
    }
}

void CMainDlg::RenewThumbnail()
{
    const int current = m_product.CurrentImage();
    if (current < 0)
        return;
    // The photograph's own thumbnail follows its picture (cut, taken back, or toned): the strip and
    // the order sheet show it and the package carries it.
    m_product.SetThumbnail(current, m_canvas->MakeThumbnail());
}

void CMainDlg::OnZoomNotify(int, SliderNotify, int)
{
    if (m_canvas->HasImage()) {
        // The slider counts monitor pixels and the canvas Qt's logical ones. At a device ratio of
        // 1.5, a slider zoom of 1.5 becomes 1.5 / 1.5 = 1.0 on the canvas, and UpdateZoomSlider
        // multiplies it back to 1.5.
        m_canvas->SetZoom(m_zoom->GetZoom() / devicePixelRatioF());
        UpdateViewButtons();
    }
    // Repainted without a picture too, since the percentage is drawn from the slider's position.
    update(kZoomTextRect);
}

void CMainDlg::UpdateScrollButtons()
{
    // An empty strip disables both arrows, whatever it says about scrolling.
    const bool photos = m_strip->GetCount() > 0;
    m_buttons.at(IdStripBack)->setEnabled(photos && m_strip->CanScrollBack());
    m_buttons.at(IdStripForward)->setEnabled(photos && m_strip->CanScrollForward());
}

void CMainDlg::UpdateViewButtons()
{
    // Both buttons follow the canvas's mode, so both are released when the zoom is neither true
    // size nor fitted.
    m_buttons.at(IdTrueSize)->SetCheck(m_canvas->GetZoomMode() == CEditView::ZoomTrueSize);
    m_buttons.at(IdFit)->SetCheck(m_canvas->GetZoomMode() == CEditView::ZoomFit);
}

void CMainDlg::UpdateCropButton()
{
    m_buttons.at(IdCrop)->SetCheck(m_canvas->GetMode() == CLmEditCtrl::ModeCrop);
}

void CMainDlg::UpdateZoomSlider()
{
    if (!m_zoom || !m_canvas)
        return;
    // The zoom the seller sees counts the monitor's own pixels: the same view reads the same at
    // every desktop scaling.
    if (m_canvas->HasImage())
        m_zoom->SetZoom(m_canvas->GetTransform().scaleX * devicePixelRatioF());
    else
        m_zoom->SetPos(0);
    update(kZoomTextRect);
}

void CMainDlg::UpdateHistoryButtons()
{
    // Without an active history QUndoGroup reports that nothing can be undone or redone: both
    // buttons are disabled and show their plain tips. Otherwise the tip names the step that a
    // click would take.
    CObImgButton *undo = m_buttons.at(IdUndo);
    CObImgButton *redo = m_buttons.at(IdRedo);
    undo->setEnabled(m_product.Histories().canUndo());
    redo->setEnabled(m_product.Histories().canRedo());
    undo->setToolTip(m_product.Histories().canUndo() ? kUndoStepTip.arg(m_product.Histories().undoText()) : kUndoTip);
    redo->setToolTip(m_product.Histories().canRedo() ? kRedoStepTip.arg(m_product.Histories().redoText()) : kRedoTip);
}

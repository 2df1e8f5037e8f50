#include "lmeditctrl.h"

#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drtextbox.h"
#include "drtextctrl.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool isEmptyComment(const CDrObject *object)
{
    return object && object->GetType() == DRT_COMMENT
        && static_cast<const CDrComment *>(object)->prop.m_strText.isEmpty();
}

CDrTextBox *asTextBox(CDrObject *object)
{
    return object && object->GetType() == DRT_TEXTBOX ? static_cast<CDrTextBox *>(object) : nullptr;
}

QPoint clientCentre(const QWidget &widget)
{
    return {widget.width() / 2, widget.height() / 2};
}

// The names of the history's steps, as the undo and redo buttons show them.
const QString kDrawLineStep = QStringLiteral("선 그리기");
const QString kAddTextBoxStep = QStringLiteral("글상자 추가");
const QString kTypeTextStep = QStringLiteral("글상자 입력");
const QString kCommentTextStep = QStringLiteral("메모 입력");
const QString kCropStep = QStringLiteral("자르기");
const QString kToneStep = QStringLiteral("밝기/대비");

QString kindName(const CDrObject *object)
{
    switch (object ? object->GetType() : DRT_BASE) {
    case DRT_LINE:
        return QStringLiteral("선");
    case DRT_TEXTBOX:
        return QStringLiteral("글상자");
    case DRT_COMMENT:
        return QStringLiteral("메모");
    default:
        return QStringLiteral("그림");
    }
}

QString moveStep(const CDrObject *object)
{
    return kindName(object) + QStringLiteral(" 이동");
}

QString handleStep(const CDrObject *object, int handle)
{
    return handle == DRH_MOVE ? moveStep(object) : kindName(object) + QStringLiteral(" 크기 조절");
}

std::optional<QPoint> arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

} // namespace

CLmEditCtrl::CLmEditCtrl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    m_refine.setSingleShot(true);
    connect(&m_refine, &QTimer::timeout, this, &CLmEditCtrl::RefineDraft);
    qRegisterMetaType<CDrComment *>();
    connect(m_crop.ApplyButton(), &QAbstractButton::clicked, this, &CLmEditCtrl::ApplyCrop);
    connect(m_crop.CancelButton(), &QAbstractButton::clicked, this, &CLmEditCtrl::CancelCrop);
}

CLmEditCtrl::~CLmEditCtrl() = default;

void CLmEditCtrl::SetCursors(const std::optional<QCursor> &select, const QCursor &hand)
{
    m_cursors.Set(select, hand);
}

// ---- The picture -------------------------------------------------------------------------------

void CLmEditCtrl::ResetImage()
{
    m_image.Reset();
    m_view.Reset();
    m_crop.Stop();
    EndInlineEdit(false);
    m_objects.RemoveAllObjects();
    m_selected = nullptr;
    m_history = nullptr;
    update();
}

bool CLmEditCtrl::LoadImage(const QString &path)
{
    ResetImage();
    if (!m_image.Load(path))
        return false;
    if (m_view.GetZoomMode() == CEditView::ZoomTrueSize)
        LayoutTrueSize();
    else
        m_view.Fit(size(), m_image.Size());
    update();
    return true;
}

bool CLmEditCtrl::SaveImage(const QString &path) const
{
    return m_image.Save(path);
}

QImage CLmEditCtrl::MakeThumbnail()
{
    return m_image.MakeThumbnail();
}

void CLmEditCtrl::SetContrast(int contrast)
{
    const CEditHistory::Tone before {GetContrast(), GetBrightness()};
    const bool previewed = m_image.Preview().has_value();
    if (m_image.SetContrast(contrast))
        RecordTone(before);
    else if (!previewed)
        return;
    update();
}

void CLmEditCtrl::SetBrightness(int brightness)
{
    const CEditHistory::Tone before {GetContrast(), GetBrightness()};
    const bool previewed = m_image.Preview().has_value();
    if (m_image.SetBrightness(brightness))
        RecordTone(before);
    else if (!previewed)
        return;
    update();
}

void CLmEditCtrl::PreviewTone(int contrast, int brightness)
{
    m_image.PreviewTone(contrast, brightness);
    update();
}

void CLmEditCtrl::RecordTone(CEditHistory::Tone before)
{
    if (m_history)
        m_history->RecordTone(*this, kToneStep, m_image.Source(), before, {GetContrast(), GetBrightness()}, m_objects);
}

void CLmEditCtrl::RestorePicture(const QImage &source, int contrast, int brightness)
{
    const QSize was = m_image.Size();
    m_image.Restore(source, contrast, brightness);
    // A crop taken back or done again changes the size: the picture is fitted as a crop fits it.
    if (m_image.Size() != was)
        m_view.Fit(size(), m_image.Size());
    update();
}

void CLmEditCtrl::RebuildDisplay()
{
    m_image.RebuildDisplay();
    update();
}

// ---- Tools and annotations ---------------------------------------------------------------------

void CLmEditCtrl::SetMode(int mode)
{
    m_mode = mode;
    m_pendingLine = false;
    m_crop.ShowButtons(false);
    if (mode == ModeCrop) {
        m_crop.Start(size(), m_view.Transform());
        update();
        m_crop.PlaceButtons(m_view.Transform());
        m_crop.ShowButtons(true);
        return;
    }
    m_crop.Stop();
    if (mode == ModeSelect)
        setCursor(Qt::ArrowCursor);
    else if (mode == ModePan)
        setCursor(m_cursors.Hand());
    update();
}

void CLmEditCtrl::ArmLine(const CLinePropInfo &props)
{
    if (m_mode != ModeSelect || !HasImage())
        return;
    m_lineProps.CopyFrom(props);
    m_pendingLine = true;
}

bool CLmEditCtrl::AddTextBox(const CTextBoxPropInfo &props)
{
    if (m_mode != ModeSelect)
        return false;
    m_textProps.CopyFrom(props);
    // Text typed into another box is a step of its own, before this one.
    EndInlineEdit(true);
    auto box = std::make_unique<CDrTextBox>();
    box->SetPropInfo(m_textProps);
    const QPoint corner = clientCentre(*this) - QPoint(kNewTextBoxSize.width() / 2, kNewTextBoxSize.height() / 2);
    const QPointF at = m_view.Transform().ScreenToImage(corner);
    box->x = at.x();
    box->y = at.y();
    box->cx = kNewTextBoxSize.width();
    box->cy = kNewTextBoxSize.height();
    setFocus();
    Select(m_objects.AddTail(std::move(box)));
    Record(kAddTextBoxStep);
    BeginInlineEdit();
    return true;
}

bool CLmEditCtrl::AddComment()
{
    if (m_mode != ModeSelect)
        return false;
    // The comment becomes a step when it gets its text; an empty one goes when it is left.
    EndInlineEdit(true);
    auto comment = std::make_unique<CDrComment>();
    const QPointF at = m_view.Transform().ScreenToImage(clientCentre(*this));
    comment->x = at.x();
    comment->y = at.y();
    setFocus();
    Select(m_objects.AddTail(std::move(comment)));
    return true;
}

void CLmEditCtrl::Select(CDrObject *object)
{
    if (object == m_selected)
        return;
    // A comment left without text has nothing to show: it goes when the user moves on.
    if (isEmptyComment(m_selected)) {
        m_objects.Remove(m_selected);
        m_selected = nullptr;
    }
    // The text typed so far belongs to the box that was selected, if it is still there.
    if (m_editing)
        EndInlineEdit(true);
    m_selected = object;
    update();
    emit Notify(NotifySelection, qintptr(object));
}

void CLmEditCtrl::DeleteSelected()
{
    if (!m_selected || !m_objects.Contains(m_selected))
        return;
    // The editor of a box being deleted closes without giving its text to anything.
    EndInlineEdit(false);
    const QString step = kindName(m_selected) + QStringLiteral(" 삭제");
    std::unique_ptr<CDrObject> doomed = m_objects.Remove(m_selected);
    Select(nullptr);
    doomed.reset();
    Record(step);
    update();
}

void CLmEditCtrl::SelectedEdited()
{
    update();
    if (m_selected)
        Record(m_selected->GetType() == DRT_COMMENT ? kCommentTextStep
                                                    : kindName(m_selected) + QStringLiteral(" 속성 변경"));
}

void CLmEditCtrl::Record(const QString &step, std::optional<int> nudged)
{
    if (m_history)
        m_history->RecordObjects(*this, step, m_objects, nudged);
}

void CLmEditCtrl::RestoreObjects(const CDrMgr &objects)
{
    EndInlineEdit(false);
    m_selected = nullptr;
    m_objects.CopyList(objects);
    m_image.SetModified(true);
    update();
    emit Notify(NotifySelection, 0);
}

void CLmEditCtrl::NudgeSelected(QPoint by)
{
    // One canvas pixel whatever the zoom, as a drag of one pixel would move it.
    m_selected->Drag(m_view.Transform(), DRH_MOVE, QPoint(), QPoint(), by);
    m_image.SetModified(true);
    update();
    const auto index = std::find_if(m_objects.begin(), m_objects.end(),
        [this](const std::unique_ptr<CDrObject> &object) { return object.get() == m_selected; });
    Record(moveStep(m_selected), int(index - m_objects.begin()));
}

void CLmEditCtrl::MoveObjects(QPointF by)
{
    // A move of the whole object through an identity transform shifts every point it holds.
    const DrTransform identity;
    for (const auto &object : m_objects)
        object->Drag(identity, DRH_MOVE, QPoint(), QPoint(), by.toPoint());
}

// ---- The view ----------------------------------------------------------------------------------

void CLmEditCtrl::FitToWindow()
{
    if (!HasImage())
        return;
    m_view.Fit(size(), m_image.Size());
    if (m_mode == ModeCrop)
        m_crop.PlaceButtons(m_view.Transform());
    update();
}

void CLmEditCtrl::SetTrueSize(bool repaint)
{
    if (!m_view.CanShowTrueSize())
        return;
    m_view.SetZoomMode(CEditView::ZoomTrueSize);
    LayoutTrueSize();
    if (m_mode == ModeCrop)
        m_crop.PlaceButtons(m_view.Transform());
    if (repaint)
        update();
}

void CLmEditCtrl::LayoutTrueSize()
{
    m_view.LayoutTrueSize(size(), m_image.Size());
}

void CLmEditCtrl::SetZoom(double zoom)
{
    m_view.SetZoom(zoom, size());
    if (m_mode == ModeCrop)
        m_crop.PlaceButtons(m_view.Transform());
    update();
}

void CLmEditCtrl::SetScreenScale(double x, double y)
{
    m_view.SetScreenScale(x, y);
    if (HasImage() && m_view.GetZoomMode() == CEditView::ZoomTrueSize) {
        LayoutTrueSize();
        update();
    }
}

// ---- Crop --------------------------------------------------------------------------------------

void CLmEditCtrl::ApplyCrop()
{
    const std::optional<QRect> area = m_crop.PictureArea(m_image.Source().size());
    if (!area)
        return; // nothing of the picture inside: the user adjusts the rectangle or cancels
    // Shares the pixels: the picture before the cut stays alive only until the history has
    // written it out.
    const QImage before = m_image.Source();
    const CEditHistory::Tone tone {GetContrast(), GetBrightness()};
    const bool cut = m_image.Crop(*area);
    if (cut) {
        // Annotations stay on the things they mark: the picture's origin moved to the area's corner.
        MoveObjects(-QPointF(area->topLeft()));
        m_view.Fit(size(), m_image.Size());
        m_image.SetModified(true);
        if (m_history)
            m_history->RecordCrop(*this, kCropStep, before, tone, area->intersected(before.rect()), m_objects);
        update();
        emit Cropped(*area);
    }
    SetMode(ModeSelect);
    emit Notify(NotifyCrop, cut ? CropApplied : CropCancelled);
}

void CLmEditCtrl::CancelCrop()
{
    SetMode(ModeSelect);
    emit Notify(NotifyCrop, CropCancelled);
}

// ---- Inline editor -----------------------------------------------------------------------------

void CLmEditCtrl::BeginInlineEdit()
{
    CDrTextBox *box = asTextBox(m_selected);
    if (!box)
        return;
    const QRect r = box->GetScreenRect(m_view.Transform())
                        .ToQRect()
                        .adjusted(kInlineEditInset, kInlineEditInset, -kInlineEditInset, -kInlineEditInset);
    if (!m_textCtrl) {
        m_textCtrl = new CDrTextCtrl(this);
        m_textCtrl->SetText(box->m_strText);
        m_textCtrl->installEventFilter(this);
    }
    m_textCtrl->setGeometry(r);
    m_textCtrl->show();
    m_textCtrl->setFocus();
    m_editing = true;
}

CDrTextCtrl *CLmEditCtrl::GetTextCtrl() const
{
    return m_textCtrl;
}

void CLmEditCtrl::EndInlineEdit(bool apply)
{
    if (m_textCtrl) {
        const QString text = m_textCtrl->GetText();
        const bool hadFocus = m_textCtrl->hasFocus();
        m_textCtrl->hide();
        // Later, not now: this may run inside one of the editor's own key events.
        m_textCtrl->deleteLater();
        m_textCtrl = nullptr;
        if (hadFocus)
            setFocus();
        if (CDrTextBox *box = asTextBox(m_selected); apply && box) {
            box->m_strText = text;
            Record(kTypeTextStep);
            update();
        }
    }
    m_editing = false;
}

// ---- Painting ----------------------------------------------------------------------------------

void CLmEditCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture is scaled straight to the monitor's device pixels: at a desktop scaling it stays
    // sharp, and a true-size zoom covers exactly the device pixels its millimetres take.
    const double ratio = painter.device()->devicePixelRatio();
    const DrTransform transform = m_view.Transform();
    const DrTransform onDevice {
        transform.scaleX * ratio, transform.scaleY * ratio, transform.offsetX * ratio, transform.offsetY * ratio};
    const QRect device(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    // White around the picture only: under it every pixel is about to be painted anyway.
    const QRegion background = QRegion(device) - CScaledPicture::CanvasRect(m_image.Size(), onDevice);
    for (const QRect &part : background)
        painter.fillRect(part, Qt::white);
    if (const std::optional<CEditImage::Tone> &tone = m_image.Preview()) {
        m_scaled.DrawToned(painter, m_image.SourcePyramid(), onDevice, device, tone->contrast, tone->brightness);
    } else {
        const bool tracking = m_captured || m_panning;
        const auto drawn = m_scaled.Draw(painter, m_image.Pyramid(), onDevice, device,
            tracking ? CScaledPicture::Quality::Fast : CScaledPicture::Quality::Smooth);
        if (drawn == CScaledPicture::Drawn::Draft)
            DraftDrawn();
    }
    painter.restore();
    DrawAnnotations(painter, transform, m_captured);
}

// A quick drawing at a new zoom is made smooth once the zoom has rested for a moment. Restarting a
// timer on every paint costs as much as the paint, so the timer runs on and looks at the clock.
void CLmEditCtrl::DraftDrawn()
{
    m_lastDraft.start();
    if (!m_refine.isActive())
        m_refine.start(kRefineDelay);
}

void CLmEditCtrl::RefineDraft()
{
    const auto rested
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(m_lastDraft.nsecsElapsed()));
    if (rested < kRefineDelay)
        m_refine.start(kRefineDelay - rested);
    else
        update();
}

void CLmEditCtrl::DrawContent(QPainter &painter, const DrTransform &transform)
{
    if (!HasImage())
        return;
    const QRect device = painter.device() ? QRect(0, 0, painter.device()->width(), painter.device()->height()) : rect();
    const QRect target = painter.worldTransform().inverted().mapRect(device);
    const bool tracking = m_captured || m_panning;
    CScaledPicture::DrawOnce(painter, m_image.Pyramid(), transform, target,
        tracking ? CScaledPicture::Quality::Fast : CScaledPicture::Quality::Smooth);
    DrawAnnotations(painter, transform, m_captured);
}

void CLmEditCtrl::DrawAnnotations(QPainter &painter, const DrTransform &transform, bool tracking) const
{
    if (!HasImage())
        return;
    for (const auto &object : m_objects)
        object->Draw(painter, transform);
    if (m_mode == ModeSelect && m_selected && !tracking)
        m_selected->DrawTracker(painter, transform);
    m_crop.Draw(painter, transform, tracking);
}

void CLmEditCtrl::resizeEvent(QResizeEvent *)
{
    m_view.Resized(size(), m_image.Size());
    if (m_mode == ModeCrop)
        m_crop.PlaceButtons(m_view.Transform());
    update();
}

// ---- Mouse and keys ----------------------------------------------------------------------------

void CLmEditCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint canvas = event->position().toPoint();
    const QPointF image = m_view.Transform().ScreenToImage(canvas);
    std::optional<int> handle;
    if (m_mode == ModeSelect)
        handle = BeginSelectPress(canvas, image);
    else if (m_mode == ModePan)
        handle = DRH_NONE;
    else if (m_mode == ModeCrop)
        handle = m_crop.BeginPress(m_view.Transform(), canvas, image);
    if (!handle)
        return;
    if (m_mode == ModePan)
        m_panning = true;
    m_handle = *handle;
    m_pressPoint = canvas;
    m_lastPoint = canvas;
    // Qt keeps sending the moves of a held button here, also outside the canvas.
    m_captured = true;
    update();
}

std::optional<int> CLmEditCtrl::BeginSelectPress(QPoint canvas, QPointF image)
{
    const DrTransform &t = m_view.Transform();
    int handle = DRH_NONE;
    m_pressStep.clear();
    if (m_pendingLine) {
        // Text typed into a box is a step of its own, before the line.
        EndInlineEdit(true);
        m_pressStep = kDrawLineStep;
        auto line = std::make_unique<CDrLine>();
        line->SetPropInfo(m_lineProps);
        line->x1 = line->x2 = image.x();
        line->y1 = line->y2 = image.y();
        Select(m_objects.AddTail(std::move(line)));
        handle = DRH_LINEEND; // the new line's end follows the mouse
        m_image.SetModified(true);
        m_pendingLine = false;
    } else if (const int own = m_selected ? m_selected->HitTestHandle(t, canvas, image) : DRH_NONE; own != DRH_NONE) {
        handle = own;
        if (asTextBox(m_selected))
            EndInlineEdit(true); // the box keeps what was typed before it moves or resizes
    } else if (CDrObject *hit = m_objects.HitTestTopmost(t, canvas, image)) {
        Select(hit);
        handle = hit->HitTestHandle(t, canvas, image);
    } else {
        Select(nullptr);
        // Outside the picture a press only deselects; on it, it drags the view.
        if (!QRect(QPoint(0, 0), m_image.Size()).contains(DrTruncate(image)))
            return std::nullopt;
    }
    if (m_selected)
        m_image.SetModified(true);
    else
        m_panning = true;
    if (m_pressStep.isEmpty() && m_selected && handle != DRH_NONE)
        m_pressStep = handleStep(m_selected, handle);
    return handle;
}

void CLmEditCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint canvas = event->position().toPoint();
    if (!m_captured) {
        ShowPointerTitle(canvas);
        UpdateCursor(canvas);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        EndPress(); // the release went to another window: the drag ends where it was
        return;
    }
    TrackMove(canvas);
    UpdateCursor(canvas);
}

void CLmEditCtrl::TrackMove(QPoint canvas)
{
    if (canvas == m_lastPoint)
        return;
    const DrTransform &t = m_view.Transform();
    if (m_mode == ModeSelect && m_handle != DRH_NONE && m_selected)
        m_selected->Drag(t, m_handle, m_pressPoint, m_lastPoint, canvas);
    else if (m_mode == ModeSelect || m_mode == ModePan)
        m_view.Pan(canvas - m_lastPoint);
    else if (m_mode == ModeCrop && m_handle != DRH_NONE)
        m_crop.Drag(t, m_handle, m_pressPoint, m_lastPoint, canvas);
    else
        return;
    m_lastPoint = canvas;
    update();
}

void CLmEditCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_captured)
        EndPress();
}

void CLmEditCtrl::EndPress()
{
    m_captured = false;
    m_panning = false;
    // A whole drag is one step, recorded when it ends.
    if (m_mode == ModeSelect && !m_pressStep.isEmpty())
        Record(std::exchange(m_pressStep, QString()));
    if (m_mode == ModeCrop) {
        m_crop.PlaceButtons(m_view.Transform());
        m_crop.ShowButtons(true);
    }
    update();
}

void CLmEditCtrl::changeEvent(QEvent *event)
{
    // A window that stops being the active one has lost the mouse to another.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_captured)
        EndPress();
    QWidget::changeEvent(event);
}

void CLmEditCtrl::hideEvent(QHideEvent *event)
{
    if (m_captured)
        EndPress();
    QWidget::hideEvent(event);
}

void CLmEditCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_selected)
        return;
    const QPoint canvas = event->position().toPoint();
    const DrTransform &t = m_view.Transform();
    if (asTextBox(m_selected)) {
        if (m_selected->HitTestHandle(t, canvas, t.ScreenToImage(canvas)) != DRH_NONE)
            BeginInlineEdit();
    } else if (m_selected->GetType() == DRT_COMMENT) {
        emit CommentEditRequested(static_cast<CDrComment *>(m_selected));
    }
}

void CLmEditCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        DeleteSelected();
        return;
    }
    if (const std::optional<QPoint> by = arrowStep(event->key());
        by && m_mode == ModeSelect && m_selected && !m_captured) {
        NudgeSelected(*by);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CLmEditCtrl::eventFilter(QObject *watched, QEvent *event)
{
    // Delete is the canvas's before it is the editor's: it deletes the box being edited.
    if (watched == m_textCtrl && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        DeleteSelected();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Pointer -----------------------------------------------------------------------------------

void CLmEditCtrl::ShowPointerTitle(QPoint canvas)
{
    const QPoint image = DrTruncate(m_view.Transform().ScreenToImage(canvas));
    window()->setWindowTitle(
        QStringLiteral("(%1, %2) => (%3, %4)").arg(canvas.x()).arg(canvas.y()).arg(image.x()).arg(image.y()));
}

void CLmEditCtrl::UpdateCursor(QPoint canvas)
{
    if (m_mode == ModePan) {
        setCursor(m_cursors.Hand());
        return;
    }
    const DrTransform &t = m_view.Transform();
    const QPointF image = t.ScreenToImage(canvas);
    int handle = DRH_NONE;
    if (m_mode == ModeSelect) {
        if (m_selected)
            handle = m_selected->HitTestHandle(t, canvas, image);
        if (handle == DRH_NONE) {
            if (const CDrObject *hit = m_objects.HitTestTopmost(t, canvas, image))
                handle = hit->HitTestHandle(t, canvas, image);
        }
    } else if (m_mode == ModeCrop) {
        // Over the crop buttons the buttons' own pointer shows.
        handle = m_crop.HandleAt(t, canvas, image);
    }
    setCursor(m_cursors.For(handle, m_mode == ModeSelect));
}

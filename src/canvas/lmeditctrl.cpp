#include "lmeditctrl.h"

#include "annotations/drcomment.h"
#include "annotations/drtextbox.h"
#include "drtextctrl.h"
#include "editsteps.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

} // namespace

CLmEditCtrl::CLmEditCtrl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(&m_picture, &CCanvasPicture::refineDue, this, qOverload<>(&CLmEditCtrl::update));
    qRegisterMetaType<CDrComment *>();
    connect(GetApplyCropButton(), &QAbstractButton::clicked, this, &CLmEditCtrl::ApplyCrop);
    connect(GetCancelCropButton(), &QAbstractButton::clicked, this, &CLmEditCtrl::CancelCrop);
    m_image.SetMadeHandler([this](bool restored) { PictureMade(restored); });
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
    m_crop.Frame().Stop();
    EndInlineEdit(false);
    m_objects.RemoveAllObjects();
    m_selected = nullptr;
    m_history = nullptr;
    update();
}

bool CLmEditCtrl::LoadImage(const QString &path, const QImage &standIn, const PhotoAhead &ahead)
{
    ResetImage();
    // A photograph is always fitted into the view when it is shown.
    if (!m_image.Load(path, size() * devicePixelRatioF(), standIn, ahead))
        return false;
    ShowLoaded();
    return true;
}

void CLmEditCtrl::LoadImage(const DecodedPhoto &photo)
{
    ResetImage();
    m_image.Load(photo);
    ShowLoaded();
}

void CLmEditCtrl::ShowLoaded()
{
    if (m_view.GetZoomMode() == CEditView::ZoomTrueSize)
        LayoutTrueSize();
    else
        m_view.Fit(size(), m_image.Size());
    update();
}

bool CLmEditCtrl::SaveImage(const QString &path)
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
    const QImage &source = m_image.Source();
    // A stand-in's change is no step of the photograph's: nothing may bring that picture back.
    if (m_history && !m_image.IsUnread())
        m_history->RecordTone(*this, EditSteps::kTone, source, before, {GetContrast(), GetBrightness()}, m_objects);
    emit editCommitted();
}

void CLmEditCtrl::RestorePicture(const StepPicture &picture)
{
    const QSize was = m_image.Size();
    m_image.Restore(picture);
    ++m_restoredPictures;
    // A crop taken back or done again changes the size: the picture is fitted as a crop fits it.
    if (m_image.Size() != was)
        m_view.Fit(size(), m_image.Size());
    update();
}

void CLmEditCtrl::PictureMade(bool restored)
{
    update();
    // A step's picture that could not be read leaves the picture, and its size, as it was.
    if (!restored) {
        m_view.Fit(size(), m_image.Size());
        if (m_image.IsUnread())
            emit photographNotRead();
        else
            emit pictureNotRestored();
    } else if (m_image.IsModified()) {
        // A photograph just decoded is the one its thumbnail was made from.
        emit pictureMade();
    }
}

// ---- Tools and annotations ---------------------------------------------------------------------

void CLmEditCtrl::SetMode(int mode)
{
    // Choosing a mode again starts it afresh: a crop with a new rectangle, selecting with no line.
    m_tool->Deactivate();
    m_tool = ToolFor(mode);
    m_tool->Activate();
    update();
}

CCanvasTool *CLmEditCtrl::ToolFor(int mode)
{
    switch (mode) {
    case ModePan:
        return &m_pan;
    case ModeCrop:
        return &m_crop;
    default:
        return &m_select;
    }
}

void CLmEditCtrl::ArmLine(const CLinePropInfo &props)
{
    if (GetMode() != ModeSelect || !HasImage())
        return;
    m_line.Arm(props);
    m_tool = &m_line;
}

bool CLmEditCtrl::AddTextBox(const CTextBoxPropInfo &props)
{
    if (GetMode() != ModeSelect)
        return false;
    // Text typed into another box is a step of its own, before this one.
    EndInlineEdit(true);
    auto box = std::make_unique<CDrTextBox>();
    box->SetPropInfo(props);
    const QPoint corner = clientCentre(*this) - QPoint(kNewTextBoxSize.width() / 2, kNewTextBoxSize.height() / 2);
    const QPointF at = m_view.Transform().ScreenToImage(corner);
    box->x = at.x();
    box->y = at.y();
    box->cx = kNewTextBoxSize.width();
    box->cy = kNewTextBoxSize.height();
    setFocus();
    Select(m_objects.AddTail(std::move(box)));
    Record(EditSteps::kAddTextBox);
    BeginInlineEdit();
    return true;
}

bool CLmEditCtrl::AddComment()
{
    if (GetMode() != ModeSelect)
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
    emit selectionChanged();
}

void CLmEditCtrl::DeleteSelected()
{
    if (!m_selected || !m_objects.Contains(m_selected))
        return;
    // The editor of a box being deleted closes without giving its text to anything.
    EndInlineEdit(false);
    const QString step = EditSteps::Deleted(m_selected);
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
        Record(m_selected->GetType() == DRT_COMMENT ? EditSteps::kCommentText : EditSteps::StyleChanged(m_selected));
}

void CLmEditCtrl::Record(const QString &step, std::optional<int> nudged)
{
    if (m_history)
        m_history->RecordObjects(*this, step, m_objects, nudged);
    emit editCommitted();
}

void CLmEditCtrl::RestoreObjects(const CDrMgr &objects)
{
    EndInlineEdit(false);
    m_selected = nullptr;
    m_objects.CopyList(objects);
    m_image.SetModified(true);
    update();
    emit selectionChanged();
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
    m_tool->ViewChanged();
    update();
}

void CLmEditCtrl::SetTrueSize(bool repaint)
{
    if (!m_view.CanShowTrueSize())
        return;
    m_view.SetZoomMode(CEditView::ZoomTrueSize);
    LayoutTrueSize();
    m_tool->ViewChanged();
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
    m_tool->ViewChanged();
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
    const std::optional<QRect> area = m_crop.Frame().PictureArea(m_image.Size());
    if (!area)
        return; // nothing of the picture inside: the user adjusts the rectangle or cancels
    // Shares the pixels: the picture before the cut stays alive only until the history has
    // written it out.
    const QImage before = m_image.Source();
    const CEditHistory::Tone tone {GetContrast(), GetBrightness()};
    // The picture before the cut is kept first: a crop that could not be taken back, or that cut
    // the pixels but not the measuring line, is no crop to make.
    std::shared_ptr<CKeptPicture> kept;
    if (m_history && !m_image.IsUnread()) {
        kept = m_history->KeepBeforeCrop(before);
        if (!kept) {
            emit cropNotKept();
            SetMode(ModeSelect);
            emit cropFinished(false);
            return;
        }
    }
    // A photograph that could not be read (the seller was told as it turned out) is not cut: the
    // cut would move its measuring line for a picture that is never written.
    const bool cut = !m_image.IsUnread() && m_image.Crop(*area);
    if (cut) {
        // Annotations stay on the things they mark: the picture's origin moved to the area's corner.
        MoveObjects(-QPointF(area->topLeft()));
        m_view.Fit(size(), m_image.Size());
        m_image.SetModified(true);
        if (m_history)
            m_history->RecordCrop(
                *this, EditSteps::kCrop, std::move(kept), tone, area->intersected(before.rect()), m_objects);
        emit editCommitted();
        update();
        emit Cropped(*area);
    }
    SetMode(ModeSelect);
    emit cropFinished(cut);
}

void CLmEditCtrl::CancelCrop()
{
    SetMode(ModeSelect);
    emit cropFinished(false);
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
    m_inlineEdit.Open(r, box->m_strText);
    m_editing = true;
}

CDrTextCtrl *CLmEditCtrl::GetTextCtrl() const
{
    return m_inlineEdit.Field();
}

void CLmEditCtrl::EndInlineEdit(bool apply)
{
    const std::optional<QString> text = m_inlineEdit.Close();
    if (CDrTextBox *box = asTextBox(m_selected); text && apply && box) {
        box->m_strText = *text;
        Record(EditSteps::kTypeText);
        update();
    }
    m_editing = false;
}

// ---- Painting ----------------------------------------------------------------------------------

void CLmEditCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_picture.Paint(painter, m_image, m_view.Transform(), size(), m_captured);
    DrawAnnotations(painter, m_view.Transform());
}

void CLmEditCtrl::DrawContent(QPainter &painter, const DrTransform &transform)
{
    if (!HasImage())
        return;
    const QRect device = painter.device() ? QRect(0, 0, painter.device()->width(), painter.device()->height()) : rect();
    const QRect target = painter.worldTransform().inverted().mapRect(device);
    CScaledPicture::DrawOnce(painter, m_image.Pyramid(), transform, target,
        m_captured ? CScaledPicture::Quality::Fast : CScaledPicture::Quality::Smooth);
    DrawAnnotations(painter, transform);
}

void CLmEditCtrl::DrawAnnotations(QPainter &painter, const DrTransform &transform) const
{
    if (!HasImage())
        return;
    for (const auto &object : m_objects)
        object->Draw(painter, transform);
    m_tool->DrawOverlay(painter, transform, m_captured);
}

void CLmEditCtrl::resizeEvent(QResizeEvent *)
{
    m_view.Resized(size(), m_image.Size());
    m_tool->ViewChanged();
    update();
}

// ---- Mouse and keys ----------------------------------------------------------------------------

void CLmEditCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint canvas = event->position().toPoint();
    if (!m_tool->Press(canvas, m_view.Transform().ScreenToImage(canvas)))
        return;
    m_pressPoint = canvas;
    m_lastPoint = canvas;
    // Qt keeps sending the moves of a held button here, also outside the canvas.
    m_captured = true;
    update();
}

void CLmEditCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint canvas = event->position().toPoint();
    if (!m_captured) {
        ShowPointerTitle(canvas);
        setCursor(m_tool->CursorAt(canvas));
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        EndPress(); // the release went to another window: the drag ends where it was
        return;
    }
    TrackMove(canvas);
    setCursor(m_tool->CursorAt(canvas));
}

void CLmEditCtrl::TrackMove(QPoint canvas)
{
    if (canvas == m_lastPoint)
        return;
    m_tool->Drag(m_pressPoint, m_lastPoint, canvas);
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
    m_tool->Release();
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
    if (event->button() == Qt::LeftButton)
        m_tool->DoubleClick(event->position().toPoint());
}

void CLmEditCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        DeleteSelected();
        return;
    }
    if (!m_captured && m_tool->Key(event->key()))
        return;
    QWidget::keyPressEvent(event);
}

bool CLmEditCtrl::eventFilter(QObject *watched, QEvent *event)
{
    // Delete is the canvas's before it is the editor's: it deletes the box being edited.
    if (watched == m_inlineEdit.Field() && event->type() == QEvent::KeyPress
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

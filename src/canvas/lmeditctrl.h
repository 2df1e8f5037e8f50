#pragma once

#include "annotations/drmgr.h"
#include "annotations/linepropinfo.h"
#include "annotations/textboxpropinfo.h"
#include "croptool.h"
#include "editcursors.h"
#include "editimage.h"
#include "editview.h"
#include "product/edithistory.h"
#include "product/edittarget.h"
#include "scaledpicture.h"
#include "skin/effecttarget.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

class CDrComment;
class CDrTextCtrl;
class QAbstractButton;

// The picture area of the editor: one photograph, zoomed, panned or at true size, with its
// annotations, which the user places, selects, moves, resizes and deletes; the crop tool; the
// brightness and contrast of the picture; and the inline editor of text boxes.
//
// The canvas reports to its parent through Notify(code, value), emitted at the end of the
// operation that causes it and in the order things happened. Connect it queued to receive it as a
// posted notification; the selection value may then be stale, so read GetSelected() instead.
//
// Every finished edit becomes a step of the history the main window hands in with the photograph:
// a drag on its release, an arrow-key move, a typing session when its editor closes, a crop, a
// brightness or contrast change. Steps taken back and forward come in through CEditTarget.
class CLmEditCtrl final : public QWidget, public CEffectTarget, public CEditTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmEditCtrl)

public:
    enum ToolMode
    {
        ModeNone = 0, // the mouse does nothing
        ModeSelect = 1,
        ModePan = 2,
        ModeCrop = 3,
    };
    enum NotifyCode
    {
        NotifyCrop = 1, // value: CropApplied or CropCancelled
        NotifySelection = 2, // value: the selected CDrObject *, or 0
    };
    enum CropResult
    {
        CropCancelled = 0, // also when the picture could not be cut
        CropApplied = 1, // the parent makes a new thumbnail and returns to select mode
    };

    // A text box made by AddTextBox, in canvas pixels, centred on the canvas.
    static constexpr QSize kNewTextBoxSize {250, 40};
    // The inline editor lies this far inside its text box on every side.
    static constexpr int kInlineEditInset = 6;

    explicit CLmEditCtrl(QWidget *parent = nullptr);
    ~CLmEditCtrl() override;

    // The pointer shapes of the program: the select cursor (none: the arrow) and the hand.
    void SetCursors(const std::optional<QCursor> &select, const QCursor &hand);

    // The picture and its state.
    void ResetImage();
    bool LoadImage(const QString &path); // always starts fitted
    bool SaveImage(const QString &path) const; // JPEG at quality 100
    QImage MakeThumbnail();
    bool HasImage() const override { return m_image.HasImage(); }
    QSize GetImageSize() const { return m_image.Size(); }
    const QString &GetImagePath() const { return m_image.Path(); }
    const QImage &GetDisplayImage() const { return m_image.Display(); }
    bool IsModified() const { return m_image.IsModified(); }
    void SetModified(bool modified) { m_image.SetModified(modified); }
    int GetContrast() const override { return m_image.GetContrast(); }
    int GetBrightness() const override { return m_image.GetBrightness(); }
    void SetContrast(int contrast) override;
    void SetBrightness(int brightness) override;
    void PreviewTone(int contrast, int brightness) override;
    void RepaintImage() override { update(); }
    void RebuildDisplay();

    // The history of the photograph on show; none until the main window hands one in, and none
    // again once the picture is reset.
    void SetHistory(CEditHistory *history) { m_history = history; }
    CEditHistory *GetHistory() const { return m_history; }
    void RestoreObjects(const CDrMgr &objects) override;
    void RestorePicture(const QImage &source, int contrast, int brightness) override;
    // A dialog gave the selected annotation a new style or text: repaints it and records the step.
    void SelectedEdited();

    // Tools and annotations.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // The next press in select mode starts a line with these properties.
    void ArmLine(const CLinePropInfo &props);
    bool IsLineArmed() const { return m_pendingLine; }
    bool AddTextBox(const CTextBoxPropInfo &props);
    bool AddComment();
    void Select(CDrObject *object);
    CDrObject *GetSelected() const { return m_selected; }
    void DeleteSelected();
    // The annotations of the shown picture: the main window copies them in and out.
    CDrMgr &GetObjects() { return m_objects; }
    const CDrCut &GetCut() const { return m_crop.Cut(); }

    // The view.
    const DrTransform &GetTransform() const { return m_view.Transform(); }
    int GetZoomMode() const { return m_view.GetZoomMode(); }
    void SetZoomMode(int mode) { m_view.SetZoomMode(mode); }
    void FitToWindow();
    void SetTrueSize(bool repaint);
    void LayoutTrueSize();
    void SetZoom(double zoom);
    void SetScreenScale(double x, double y);
    void SetImageScale(double pixelsPerMm) { m_view.SetImageScale(pixelsPerMm); }
    // Whether a press is being tracked.
    bool IsTracking() const { return m_captured; }

    // Paints the picture, the annotations and the cut through transform into painter.
    void DrawContent(QPainter &painter, const DrTransform &transform);

    // How long a zoom rests before its quick drawing is made smooth.
    static constexpr std::chrono::milliseconds kRefineDelay {120};

    // The crop buttons' commands.
    void ApplyCrop();
    void CancelCrop();
    void PlaceCropButtons() { m_crop.PlaceButtons(m_view.Transform()); }
    QAbstractButton *GetApplyCropButton() const { return m_crop.ApplyButton(); }
    QAbstractButton *GetCancelCropButton() const { return m_crop.CancelButton(); }

    // The inline editor of the selected text box.
    void BeginInlineEdit();
    void EndInlineEdit(bool apply);
    bool IsEditing() const { return m_editing; }
    CDrTextCtrl *GetTextCtrl() const;

signals:
    void Notify(int code, qintptr value);
    // The picture was cut down to area, in its pixels before the cut; sent at once, before the
    // crop's notification.
    void Cropped(const QRect &area);
    // A double-click on the selected comment: the main window opens its comment editor.
    void CommentEditRequested(CDrComment *comment);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<int> BeginSelectPress(QPoint canvas, QPointF image);
    void TrackMove(QPoint canvas);
    void EndPress();
    void DrawAnnotations(QPainter &painter, const DrTransform &transform, bool tracking) const;
    void UpdateCursor(QPoint canvas);
    void ShowPointerTitle(QPoint canvas);
    void MoveObjects(QPointF by);
    void NudgeSelected(QPoint by);
    void Record(const QString &step, std::optional<int> nudged = std::nullopt);
    void RecordTone(CEditHistory::Tone before);
    void DraftDrawn();
    void RefineDraft();

    CEditImage m_image;
    CEditView m_view;
    CScaledPicture m_scaled;
    QTimer m_refine;
    QElapsedTimer m_lastDraft;
    CDrMgr m_objects;
    CDrObject *m_selected = nullptr;
    CCropTool m_crop {this};

    int m_mode = ModeSelect;
    bool m_pendingLine = false;
    bool m_captured = false;
    bool m_panning = false;
    int m_handle = 0;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    QString m_pressStep; // what the press in select mode does, named for the history
    QPointer<CEditHistory> m_history;

    CLinePropInfo m_lineProps;
    CTextBoxPropInfo m_textProps;
    QPointer<CDrTextCtrl> m_textCtrl;
    bool m_editing = false;
    CEditCursors m_cursors;
};

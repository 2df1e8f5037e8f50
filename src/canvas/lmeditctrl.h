#pragma once

#include "annotations/drmgr.h"
#include "annotations/linepropinfo.h"
#include "annotations/textboxpropinfo.h"
#include "canvaspicture.h"
#include "croptool.h"
#include "editcursors.h"
#include "editimage.h"
#include "editview.h"
#include "inlinetextedit.h"
#include "linetool.h"
#include "pantool.h"
#include "product/edithistory.h"
#include "product/edittarget.h"
#include "selecttool.h"
#include "skin/effecttarget.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CDrComment;
class CDrTextCtrl;
class QAbstractButton;

// The picture area of the editor: one photograph, zoomed, panned or at true size, with its
// annotations, which the user places, selects, moves, resizes and deletes; the crop tool; the
// brightness and contrast of the picture; and the inline editor of text boxes. What the mouse does
// is up to the current tool (select, line, pan or crop).
//
// The canvas reports to its parent through its signals, emitted at the end of the operation that
// causes them and in the order things happened. Connected queued they arrive as posted
// notifications; read GetSelected() then for the selection as it is.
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
        ModeSelect = 1, // also while a line is armed
        ModePan = 2,
        ModeCrop = 3,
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
    // Always starts fitted; a large photograph shows standIn (its thumbnail) until it is decoded,
    // or until ahead, its decode under way, ends.
    bool LoadImage(const QString &path, const QImage &standIn = {}, const PhotoAhead &ahead = {});
    void LoadImage(const DecodedPhoto &photo); // decoded ahead of time; also fitted
    bool SaveImage(const QString &path); // JPEG at quality 100
    QImage MakeThumbnail();
    bool HasImage() const override { return m_image.HasImage(); }
    QSize GetImageSize() const { return m_image.Size(); }
    const QString &GetImagePath() const { return m_image.Path(); }
    // Waits for the picture being made, if any.
    const QImage &GetDisplayImage() { return m_image.Display(); }
    bool IsModified() const { return m_image.IsModified(); }
    bool ShowsUnreadPhotograph() const { return m_image.IsUnread(); }
    void SetModified(bool modified) { m_image.SetModified(modified); }
    int GetContrast() const override { return m_image.GetContrast(); }
    int GetBrightness() const override { return m_image.GetBrightness(); }
    void SetContrast(int contrast) override;
    void SetBrightness(int brightness) override;
    void PreviewTone(int contrast, int brightness) override;
    void RepaintImage() override { update(); }

    // A tone change, a crop and a picture step are made on a worker (CEditImage); pictureMade tells
    // when the picture on show is the final one.
    bool IsMakingPicture() const { return m_image.IsMaking(); }
    // Counts the steps of the history that replaced the picture, so the main window can tell
    // them from steps of the annotations.
    int RestoredPictures() const { return m_restoredPictures; }

    // The history of the photograph on show; none until the main window hands one in, and none
    // again once the picture is reset.
    void SetHistory(CEditHistory *history) { m_history = history; }
    CEditHistory *GetHistory() const { return m_history; }
    void RestoreObjects(const CDrMgr &objects) override;
    void RestorePicture(const StepPicture &picture) override;
    // A dialog gave the selected annotation a new style or text: repaints it and records the step.
    void SelectedEdited();

    // Tools and annotations. SetMode starts the tool of the mode afresh; an unknown mode selects.
    void SetMode(int mode);
    int GetMode() const { return m_tool->Mode(); }
    // The next press in select mode starts a line with these properties.
    void ArmLine(const CLinePropInfo &props);
    bool IsLineArmed() const { return m_tool == &m_line && !m_captured; }
    bool AddTextBox(const CTextBoxPropInfo &props);
    bool AddComment();
    void Select(CDrObject *object);
    CDrObject *GetSelected() const { return m_selected; }
    void DeleteSelected();
    // The annotations of the shown picture: the main window copies them in and out.
    CDrMgr &GetObjects() { return m_objects; }
    const CDrCut &GetCut() const { return m_crop.Frame().Cut(); }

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

    // The crop buttons' commands.
    void ApplyCrop();
    void CancelCrop();
    void PlaceCropButtons() { m_crop.PlaceButtons(); }
    QAbstractButton *GetApplyCropButton() const { return m_crop.Frame().ApplyButton(); }
    QAbstractButton *GetCancelCropButton() const { return m_crop.Frame().CancelButton(); }

    // The inline editor of the selected text box.
    void BeginInlineEdit();
    void EndInlineEdit(bool apply);
    bool IsEditing() const { return m_editing; }
    CDrTextCtrl *GetTextCtrl() const;

signals:
    // Another annotation, or none, is selected now.
    void selectionChanged();
    // The crop mode ended, with the picture cut (applied) or as it was: cancelled, or the picture
    // could not be cut. The parent then makes a new thumbnail and returns to select mode.
    void cropFinished(bool applied);
    // An edit is finished: a drag released, a key move, a typing session, a crop, a tone; each is
    // one step of the history, when there is one.
    void editCommitted();
    // The picture was cut down to area, in its pixels before the cut; sent at once, before
    // cropFinished.
    void Cropped(const QRect &area);
    // A double-click on the selected comment: the main window opens its comment editor.
    void CommentEditRequested(CDrComment *comment);
    // The picture of a crop, a tone or a step was made and is on show; sent at once, so that whatever
    // waited for the picture (a save) finds what follows it (the thumbnail) up to date.
    void pictureMade();
    // A step's picture could not be read back: the picture stayed as it was.
    void pictureNotRestored();
    // The picture before a crop could not be kept for taking it back: nothing was cut.
    void cropNotKept();
    // The photograph's file could not be decoded after its thumbnail was shown in its place: its
    // picture can be neither edited nor written (ShowsUnreadPhotograph).
    void photographNotRead();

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
    // The tools work with the view, the cursors and the history.
    friend class CCanvasTool;

    CCanvasTool *ToolFor(int mode);
    // A picture just loaded, laid out as the zoom mode asks.
    void ShowLoaded();
    void TrackMove(QPoint canvas);
    void EndPress();
    void DrawAnnotations(QPainter &painter, const DrTransform &transform) const;
    void ShowPointerTitle(QPoint canvas);
    void MoveObjects(QPointF by);
    void Record(const QString &step, std::optional<int> nudged = std::nullopt);
    void RecordTone(CEditHistory::Tone before);
    void PictureMade(bool restored);

    CEditImage m_image;
    CEditView m_view;
    CCanvasPicture m_picture;
    CDrMgr m_objects;
    CDrObject *m_selected = nullptr;

    CSelectTool m_select {*this};
    CLineTool m_line {*this};
    CPanTool m_pan {*this};
    CCropTool m_crop {*this, this};
    CCanvasTool *m_tool = &m_select;
    bool m_captured = false;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    QPointer<CEditHistory> m_history;
    int m_restoredPictures = 0;

    CInlineTextEdit m_inlineEdit {*this};
    bool m_editing = false;
    CEditCursors m_cursors;
};

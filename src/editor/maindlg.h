#pragma once

#include "canvas/annotationstyles.h"
#include "plugins/commandhost.h"
#include "plugins/maincommands.h"
#include "plugins/sheetprovider.h"
#include "scale/measuresizearray.h"
#include "scale/monitordescription.h"
#include "scale/screenscale.h"
#include "scale/screenscaleholder.h"
#include "skin/framepainter.h"
#include "skin/obsliderctrl.h"
#include "support/mainnotify.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class CCanvasPhotos;
class CDrMgr;
class COpenProduct;
class CCanvasTarget;
class CLmEditCtrl;
class CLmThumbnailCtrl;
class CMainPopups;
class CObImgButton;
class CSheetHost;
class CWindowMonitor;
class CZoomSliderCtrl;
class QLabel;
class QScreen;

// The editor's main window: a borderless skinned window showing the open product with the editing
// canvas, the thumbnail strip, the zoom slider and a row of picture buttons. It hosts one sheet at
// a time over its working area, owns the floating popups, and hands what the seller does to the
// product, whose signals it follows. Every photograph is shown through SelectImage.
class CMainDlg final : public QDialog, public CScreenScaleHolder, public CCommandHost
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainDlg)

public:
    static constexpr int kCanvasId = 2001;
    static constexpr int kStripId = 2002;
    static constexpr int kZoomSliderId = 2003;
    // Shown when an edit of the canvas cannot be saved over its photograph's working copy.
    static inline const QString kFileNotSavedText = QStringLiteral("파일저장 실패!");
    // Shown when the picture of a step taken back or forward cannot be read from the work folder.
    static inline const QString kPictureNotRestoredText = QStringLiteral("이전 사진을 불러오지 못했습니다.");
    static inline const QString kCropNotKeptText = QStringLiteral(
        "사진을 자르지 않았습니다.\n되돌릴 수 있도록 원래 사진을 작업 폴더에 보관하지 못했습니다. 디스크 공간을 "
        "확인해 주세요.");
    static inline const QString kPhotoNotLoadedText = QStringLiteral("사진을 불러오지 못했습니다.");
    // Shown when the order sheet's order cannot be applied; the sheet stays with the seller's order.
    // Under the canvas while the window's monitor has no calibration of its own; the link runs the
    // calibration.
    static inline const QString kNotCalibratedText
        = QStringLiteral("이 모니터는 화면 크기를 설정하지 않아 실제 크기가 맞지 않습니다. <a "
                         "href=\"settings\">환경설정</a>에서 설정해 주세요.");
    static inline const QString kBorrowedCalibrationText
        = QStringLiteral("이 모니터는 화면 크기를 설정하지 않아 다른 모니터의 설정으로 보여 줍니다. <a "
                         "href=\"settings\">환경설정</a>에서 설정해 주세요.");
    static inline const QString kOrderNotAppliedText
        = QStringLiteral("이미지 순서를 바꾸지 못했습니다.\n순서를 다시 정해 주세요.");

    // Shows product, which must outlive the window. The screen scales are read from the settings
    // store.
    explicit CMainDlg(COpenProduct &product, QWidget *parent = nullptr);
    ~CMainDlg() override;

    // The workflow's commands and the sheets' makers; the window works without them. Providers are
    // asked for a sheet in the order they were added.
    void SetCommands(CMainCommands *commands) { m_commands = commands; }
    void AddSheetProvider(CSheetProvider *provider);

    COpenProduct &Product() { return m_product; }
    CLmEditCtrl *GetCanvas() const { return m_canvas; }
    CLmThumbnailCtrl *GetStrip() const { return m_strip; }
    CZoomSliderCtrl *GetZoomSlider() const { return m_zoom; }
    CObImgButton *GetButton(int id) const;
    QLabel *GetCalibrationNotice() const { return m_calibrationNotice; }
    CMainPopups &Popups() const { return *m_popups; }
    // The styles new lines and text boxes receive.
    AnnotationStyles &Styles() { return m_styles; }
    CLmSheetDlg *GetSheet() const;
    std::optional<SheetKind> GetSheetKind() const;

    // The texts the window paints: the page indicator "2 / 3" and the zoom "220 %".
    QString GetPageIndicator() const;
    QString GetZoomText() const;

    // The lengths entered in measurements since the window opened, offered again in the next ones.
    CMeasureSizeArray &MeasureSizes() { return m_measureSizes; }

    TrueSize::ScreenScale GetScreenScale() const override;
    // A confirmed calibration of the window's monitor: kept, written to the settings store and
    // handed to the canvas.
    void SetScreenScale(const TrueSize::ScreenScale &scale) override;
    // What true size is drawn with now: the scale of the window's monitor in the pixels the
    // window draws in; it follows the window to another monitor or another scaling.
    TrueSize::ScreenScale GetDrawingScale() const override;
    const TrueSize::MonitorDescription &GetMonitor() const;

    // Makes a photograph current: the canvas keeps true size for a measured photograph on a
    // calibrated screen, else fits it. False for the current index, an index outside the product,
    // or a working copy that cannot be loaded (the current photograph then stays on the canvas).
    bool SelectImage(int index);
    // Puts the canvas's annotations, and its picture when it changed, into the current photograph.
    // When the picture cannot be saved the seller is told, the canvas keeps the edit and the
    // result is false: whatever was to follow must not go on.
    bool StoreCanvas() override;
    // What the canvas holds that the current photograph has not stored, without storing it: the
    // annotations are copied into annotations; the picture is returned when the canvas changed it.
    // Nothing while the canvas is still making its picture.
    std::optional<QImage> UnstoredEdits(CDrMgr &annotations) const;
    void ShowPhotograph(int index) override { SelectImage(index); }
    QWidget *DialogParent() override { return this; }
    // Toggles a sheet of that kind over the working area, replacing another.
    void ShowSheet(SheetKind kind);
    void CloseSheet();
    // "<" while the strip is scrolled away from its first cell, ">" while cells lie beyond its end.
    void UpdateScrollButtons();

    // What sheets and popups ask, what the canvas reports and what the zoom slider reports; all
    // arrive on a later turn of the event loop.
    void OnMainNotify(MainNotify code, int value);
    void OnCropFinished(bool applied);
    void OnZoomNotify(int message, SliderNotify code, int id);
    // Carries out a workflow command as its button does; sheets ask for some of them.
    void RunCommand(MainCommand command);
    // Takes the current photograph's last step back, or does again the step last taken back, as
    // the undo and redo buttons do. Nothing while a sheet covers the canvas or a drag goes on.
    void Undo() { TakeStep(true); }
    void Redo() { TakeStep(false); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateButtons();
    void CreateZoomSlider();
    void CreateCalibrationNotice();
    void CreateCanvas();
    void CreateStrip();
    void CreateHistoryKeys();
    void ConnectProduct();
    SheetContext MakeSheetContext();
    void Layout();
    void FollowDrawingScale();
    void UpdateCalibrationNotice();

    // What each button does.
    std::map<int, std::function<void()>> ButtonCommands();
    void OnTrueSize();
    void OnFit();
    void OnCrop();
    void OnText();
    void OnMeasure();
    void OnRemovePhoto();
    void OnScroll(bool forward);
    void OnSheetButton(SheetKind kind);
    void OnDrawingTools();
    void TakeStep(bool back);

    void ApplyMeasurement();
    // False when the canvas could not be stored: the order is not applied and the sheet stays.
    bool ApplyImageOrder();
    void OnImageAdded(int index);
    void OnImageRemoved(int index);
    void OnImagesReordered(const QList<int> &order);
    void OnCurrentImageChanged(int index);
    void OnProductCleared();
    void OnMeasurementChanged(int index);
    void RenewThumbnail();

    void UpdateViewButtons();
    void UpdateCropButton();
    void UpdateZoomSlider();
    void UpdateHistoryButtons();

    COpenProduct &m_product;
    AnnotationStyles m_styles;
    CWindowMonitor *m_monitorWatch;
    CMeasureSizeArray m_measureSizes;
    FramePieces m_frame;
    CMainCommands *m_commands = nullptr;

    std::map<int, CObImgButton *> m_buttons;
    CZoomSliderCtrl *m_zoom = nullptr;
    QLabel *m_calibrationNotice = nullptr;
    CLmEditCtrl *m_canvas = nullptr;
    CLmThumbnailCtrl *m_strip = nullptr;
    std::unique_ptr<CCanvasPhotos> m_photos;
    std::unique_ptr<CCanvasTarget> m_target;
    std::unique_ptr<CMainPopups> m_popups;
    CSheetHost *m_sheets;
};

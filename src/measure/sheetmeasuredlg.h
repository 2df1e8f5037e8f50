#pragma once

#include "scale/imagescale.h"
#include "scale/measuremarkers.h"
#include "skin/lmsheetdlg.h"
#include "skin/pictures.h"

#include <QPixmap>

#include <array>

class CLmMeasureCtrl;
class CMeasureSizeArray;
class CObImgButton;
class CZoomSliderCtrl;
enum class SliderNotify : int;

// The measurement sheet: takes the place of the main window's editing area over the current
// photograph, with a button bar on top (orientation, zoom, fit, rotate, details, length, cancel,
// OK) and the measuring control below. It ends by posting MainNotify::Measurement to the main
// window with 1 (confirmed: read GetMeasuredPoints, GetLength and GetUnit) or 0 (cancelled).
class CSheetMeasureDlg final : public CLmSheetDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSheetMeasureDlg)

public:
    enum ControlId
    {
        kHorizontalId = 1024,
        kVerticalId = 1025,
        kFitId = 1007,
        kRotateId = 1009,
        kDetailsId = 1012,
        kEnterLengthId = 1013,
        kCancelId = 1010,
        kOkId = 1011,
        kZoomSliderId = 8193,
    };
    // The zoom slider's notification.
    static constexpr int kZoomNotify = 0x435;
    // Why OK is refused: a measurement needs a picture and a line of some length on it.
    static inline const QString kNoPhotoText = QStringLiteral("사진을 불러오지 못해 측정할 수 없습니다.");
    static inline const QString kNoLineText
        = QStringLiteral("두 측정선이 같은 곳에 있습니다.\n측정선을 잴 곳의 양 끝에 놓으세요.");

    // sizes: the lengths entered since the main window opened; it outlives the sheet.
    CSheetMeasureDlg(CMeasureSizeArray &sizes, QWidget *parent = nullptr);

    // Places the sheet and loads the photograph into the measuring control, fitted, with the
    // markers reset; false when the photograph cannot be read (the sheet still works, measuring
    // nothing).
    bool Open(const QRect &rect, const QString &photoPath);

    double GetLength() const { return m_length; }
    TrueSize::LengthUnit GetUnit() const { return m_unit; }
    MeasureOrientation GetOrientation() const;
    std::array<QPointF, 2> GetMeasuredPoints() const;

    CLmMeasureCtrl *GetMeasureCtrl() const { return m_measure; }
    CZoomSliderCtrl *GetZoomSlider() const { return m_zoom; }
    CObImgButton *GetButton(ControlId id) const;
    QString GetZoomText() const;

signals:
    // The product details button: the main window opens its details dialog.
    void DetailsRequested();

protected:
    void Layout() override;
    void DrawBackground(QPainter &painter) override;
    void ExcludeFromPaint(QRegion &region) override;

private:
    CObImgButton *AddButton(ControlId id, PictureId picture, QPoint at);
    void ChooseOrientation(MeasureOrientation orientation);
    void OnFit();
    void OnRotate();
    void OnOk();
    // Opens the length dialog; when it is confirmed the length is taken and then, if set, the
    // measurement is confirmed.
    void EnterLength(bool thenConfirm);
    void OnZoomSlider(int message, SliderNotify code, int id);
    void ShowZoom();

    CMeasureSizeArray &m_sizes;
    QPixmap m_header;
    CLmMeasureCtrl *m_measure;
    CZoomSliderCtrl *m_zoom;
    std::array<CObImgButton *, 8> m_buttons {};
    double m_length = 0;
    TrueSize::LengthUnit m_unit = TrueSize::LengthUnit::Millimetres;
};

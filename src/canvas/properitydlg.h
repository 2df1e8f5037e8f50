#pragma once

#include "skin/effectsliders.h"
#include "skin/lmdialog.h"

class CAnnotationTarget;
class CObImgButton;
class CPropSheetDlg;
struct AnnotationStyles;

// The floating property panel: brightness and contrast of the picture, and a Text and a Line tab,
// each showing the page of that annotation kind's style. Closing it asks the main window to hide it.
class CProperityDlg final : public CLmDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CProperityDlg)

public:
    static constexpr int kCloseId = 1002;
    static constexpr int kTextTabId = 1043;
    static constexpr int kLineTabId = 1044;
    static constexpr QRect kSheetArea {11, 151, 247, 252}; // (11, 151) - (258, 403)

    // target and styles must outlive the panel.
    CProperityDlg(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent = nullptr);

    // Shows the page of an annotation kind (DRT_TEXTBOX or DRT_LINE) with the current style of
    // that kind.
    void ShowSheet(int type);
    CPropSheetDlg *GetSheet() const { return m_sheet; }
    // Both sliders back to 0, as when another picture is shown.
    void ResetSliders() { m_sliders->Reset(); }
    void ShowPictureValues() { m_sliders->ShowPictureValues(); }

    CObImgButton *GetCloseButton() const { return m_close; }
    CObImgButton *GetTextTab() const { return m_textTab; }
    CObImgButton *GetLineTab() const { return m_lineTab; }
    CObSliderCtrl *GetBrightnessSlider() const { return m_sliders->GetBrightnessSlider(); }
    CObSliderCtrl *GetContrastSlider() const { return m_sliders->GetContrastSlider(); }

    // Escape and the close button ask the main window to hide the panel.
    void reject() override;

signals:
    // The picture's brightness or contrast was set with the panel's sliders.
    void ToneSet();

protected:
    void DrawBackground(QPainter &painter) override;

private:
    CAnnotationTarget &m_target;
    AnnotationStyles &m_styles;
    QPixmap m_background;
    CObImgButton *m_close;
    CObImgButton *m_textTab;
    CObImgButton *m_lineTab;
    CEffectSliders *m_sliders;
    CPropSheetDlg *m_sheet = nullptr;
};

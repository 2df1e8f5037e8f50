#include "properitydlg.h"

#include "annotationstyles.h"
#include "annotationtarget.h"
#include "proplinesheet.h"
#include "proptextboxsheet.h"
#include "skin/obimgbutton.h"

#include <QPainter>

namespace {

// The panel is moved by its top rows, like a title bar.
constexpr int kCaptionHeight = 23;
const QRect kBrightnessRect(17, 52, 236, 16); // (17, 52) - (253, 68)
const QRect kContrastRect(17, 92, 236, 16); // (17, 92) - (253, 108)
constexpr int kBrightnessLimit = 255;
constexpr int kContrastLimit = 100;
constexpr QPoint kCloseAt(250, 5);
constexpr QPoint kTextTabAt(10, 125);
constexpr QPoint kLineTabAt(70, 125);

CObImgButton *makeButton(QWidget *parent, int id, PictureId picture, QPoint at)
{
    auto *button = new CObImgButton(parent, id);
    button->SetImage(picture, at.x(), at.y());
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CProperityDlg::CProperityDlg(CAnnotationTarget &target, AnnotationStyles &styles, QWidget *parent)
    : CLmDialog(parent)
    , m_target(target)
    , m_styles(styles)
    , m_close(makeButton(this, kCloseId, Pictures::kPopupClose, kCloseAt))
    , m_textTab(makeButton(this, kTextTabId, Pictures::kTextTab, kTextTabAt))
    , m_lineTab(makeButton(this, kLineTabId, Pictures::kLineTab, kLineTabAt))
    , m_brightness(MakeSlider(kBrightnessRect, kBrightnessId, kBrightnessLimit))
    , m_contrast(MakeSlider(kContrastRect, kContrastId, kContrastLimit))
{
    if (const std::optional<QImage> background = Pictures::load(Pictures::kPropertyBackground)) {
        m_background = QPixmap::fromImage(*background);
        setFixedSize(m_background.size());
    }
    SetCaptionHeight(kCaptionHeight);
    connect(m_close, &CObImgButton::clicked, this, [this] { PostMainNotify(MainNotify::HideProperties); });
    connect(m_textTab, &CObImgButton::clicked, this, [this] { ShowSheet(DRT_TEXTBOX); });
    connect(m_lineTab, &CObImgButton::clicked, this, [this] { ShowSheet(DRT_LINE); });
    ShowSheet(DRT_TEXTBOX);
}

CObSliderCtrl *CProperityDlg::MakeSlider(const QRect &rect, int id, int limit)
{
    auto *slider = new CObSliderCtrl(this);
    slider->Create(rect, this, id);
    slider->SetThumbImage(Pictures::kSliderThumb);
    slider->SetTrackImages(Pictures::kTrackLeft, Pictures::kTrackMiddle, Pictures::kTrackRight);
    slider->SetRange(-limit, limit);
    slider->SetPos(0);
    slider->SetNotify(CObSliderCtrl::kNotifyMessage);
    connect(slider, &CObSliderCtrl::Notify, this, &CProperityDlg::OnSliderNotify);
    return slider;
}

void CProperityDlg::ShowSheet(int type)
{
    if (!m_sheet || m_sheet->GetType() != type) {
        CPropSheetDlg *sheet = nullptr;
        if (type == DRT_TEXTBOX)
            sheet = new CPropTextBoxSheet(m_target, m_styles, this);
        else if (type == DRT_LINE)
            sheet = new CPropLineSheet(m_target, m_styles, this);
        else
            return;
        sheet->setGeometry(kSheetArea);
        sheet->show();
        delete m_sheet;
        m_sheet = sheet;
    }
    if (type == DRT_TEXTBOX)
        m_sheet->SetProp(m_styles.textBox);
    else
        m_sheet->SetProp(m_styles.line);
    m_sheet->Exchange(false);
    m_textTab->SetCheck(type == DRT_TEXTBOX);
    m_lineTab->SetCheck(type == DRT_LINE);
}

void CProperityDlg::ResetSliders()
{
    m_brightness->SetPos(0);
    m_contrast->SetPos(0);
}

void CProperityDlg::OnSliderNotify(int, SliderNotify code, int id)
{
    if (code != SliderNotify::Final || !m_target.HasImage())
        return;
    if (id == kContrastId)
        m_target.SetContrast(m_contrast->GetPos());
    else if (id == kBrightnessId)
        m_target.SetBrightness(m_brightness->GetPos());
    else
        return;
    m_target.RepaintImage();
}

void CProperityDlg::reject()
{
    PostMainNotify(MainNotify::HideProperties);
}

void CProperityDlg::DrawBackground(QPainter &painter)
{
    painter.drawPixmap(0, 0, m_background);
}

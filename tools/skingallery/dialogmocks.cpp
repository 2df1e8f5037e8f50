/*
 * Builds each dialog or sheet on the stack, fills it with sample text and states, and renders it
 * to a QImage. The public functions share one path: button() and control() add children at fixed
 * pixels, then still() shows the window and grabs it, so everything must be in place before that
 * call. Small subclasses supply what a window needs from outside, such as an effect target or a
 * background painted from a picture. Windows and children die when the function returns; only the
 * image goes back. The coordinates have to agree with the places the background pictures leave for
 * the controls.
 */
#include "dialogmocks.h"

#include "skin/effectdlg.h"
#include "skin/effecttarget.h"
#include "skin/lmdialog.h"
#include "skin/lmpopupdialog.h"
#include "skin/lmsheetdlg.h"
#include "skin/magnifydlg.h"
#include "skin/obimgbutton.h"
#include "skin/zoomsliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>

using namespace Pictures;

namespace DialogMocks {

namespace {

// The parent owns the button, so the returned pointer is only good for setting its state while the
// window lives.
CObImgButton *button(QWidget *parent, PictureId picture, QPoint at)
{
    auto *made = new CObImgButton(parent);
    made->SetImage(picture, at.x(), at.y());
    return made;
}

// Fits any widget class that can be built from just a parent; the rectangle is in the parent's
// pixels and the parent deletes the widget.
template<typename W> W *control(QWidget *parent, const QRect &rect)
{
    auto *made = new W(parent);
    made->setGeometry(rect);
    return made;
}

// Children created before show() appear together with their window; one added afterwards would
// stay hidden and be absent from the still.
QImage still(QWidget &window)
{
    window.show();
    return window.grab().toImage();
}

class Popup final : public CLmPopupDialog
{
public:
    using CLmPopupDialog::SetCaptionHeight;
};

// Reports an image with zero tone values and ignores every change, so the effect dialog can be
// built without an editor behind it.
class StillTarget final : public CEffectTarget
{
public:
    bool HasImage() const override { return true; }
    int GetContrast() const override { return 0; }
    int GetBrightness() const override { return 0; }
    void SetContrast(int) override { }
    void SetBrightness(int) override { }
    void PreviewTone(int, int) override { }
    void RepaintImage() override { }
};

class Panel final : public CLmDialog
{
public:
    Panel()
    {
        // A picture that fails to load becomes a null pixmap, which makes the panel 0 by 0.
        m_background = QPixmap::fromImage(load(kPropertyBackground).value_or(QImage()));
        setFixedSize(m_background.size());
    }

protected:
    void DrawBackground(QPainter &painter) override { painter.drawPixmap(0, 0, m_background); }

private:
    QPixmap m_background;
};

class HeaderSheet final : public CLmSheetDlg
{
protected:
    void DrawBackground(QPainter &painter) override
    {
        // The header repeats across the width but only as high as its picture; the grey fill shows
        // below it. The fixed "150 %" goes with SetZoom(1.5) in MeasureSheetHeader(): its box
        // starts at x 320, 10 pixels after the slider ends at 232 + 78 = 310.
        const QPixmap header = QPixmap::fromImage(load(kSheetHeader).value_or(QImage()));
        painter.fillRect(rect(), QColor(96, 96, 96));
        painter.drawTiledPixmap(0, 0, width(), header.height(), header);
        QFont font(QStringLiteral("굴림"));
        font.setPointSize(10);
        painter.setFont(font);
        painter.setPen(QColor(118, 120, 132));
        painter.drawText(QRect(320, 11, 42, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("150 %"));
    }
};

} // namespace

QImage Login()
{
    Popup dialog;
    dialog.SetBackground(kLoginBackground);
    dialog.SizeToBackground();
    // Both edits share y and height with the labels that drawLogin() in backgrounds.cpp ends at x
    // 164, 8 pixels to their left.
    control<QLineEdit>(&dialog, {172, 43, 118, 17})->setText(QStringLiteral("seller01"));
    auto *password = control<QLineEdit>(&dialog, {172, 69, 118, 17});
    password->setEchoMode(QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    auto *remember = new QCheckBox(QStringLiteral("로그인 정보 저장"), &dialog);
    remember->move(164, 103);
    remember->setChecked(true);
    button(&dialog, kOk, {101, 150});
    button(&dialog, kCancel, {162, 150});
    return still(dialog);
}

QImage LengthDialog()
{
    Popup dialog;
    // No background picture is set here, so the size is given outright.
    dialog.resize(260, 214);
    auto *title = control<QLabel>(&dialog, {25, 0, 200, 24});
    title->setText(QStringLiteral("실물 가로크기 입력"));
    title->setStyleSheet(QStringLiteral("color: white"));
    control<QLabel>(&dialog, {20, 40, 40, 21})->setText(QStringLiteral("길이 :"));
    control<QLineEdit>(&dialog, {62, 40, 100, 21})->setText(QStringLiteral("120.5"));
    auto *unit = control<QComboBox>(&dialog, {170, 40, 70, 21});
    unit->addItems({QStringLiteral("mm"), QStringLiteral("inch")});
    control<QTextEdit>(&dialog, {20, 72, 220, 86})
        ->setPlainText(QStringLiteral("120.500 (mm)\n35.000 (mm)\n4.000 (inch)"));
    button(&dialog, kOk, {70, 172});
    button(&dialog, kCancel, {134, 172});
    return still(dialog);
}

QImage CommentEditor()
{
    Popup dialog;
    dialog.SetOverlay(kCommentOverlay);
    dialog.resize(256, 220);
    control<QTextEdit>(&dialog, {14, 34, 228, 130})->setPlainText(QStringLiteral("손잡이 부분 길이는 약 12cm 입니다."));
    button(&dialog, kApply, {56, 178});
    button(&dialog, kDelete, {136, 178});
    return still(dialog);
}

QImage Effect()
{
    // Declared before the dialog, which takes it by reference: locals are destroyed in reverse
    // order, so the target outlives the dialog.
    StillTarget target;
    CEffectDlg dialog(target);
    dialog.GetBrightnessSlider()->SetPos(128);
    dialog.GetContrastSlider()->SetPos(-30);
    return still(dialog);
}

QImage PropertyPanel()
{
    Panel panel;
    button(&panel, kPopupClose, {250, 5});
    button(&panel, kTextTab, {10, 125});
    button(&panel, kLineTab, {70, 125})->SetCheck(true);
    // Both sliders run from -100 to 100. The one at y 52 passes the test against 60 and gets 40;
    // the one at y 92 gets 0.
    for (const QRect &rect : {QRect(17, 52, 236, 16), QRect(17, 92, 236, 16)}) {
        auto *slider = new CObSliderCtrl(&panel);
        slider->Create(rect, &panel, 0);
        slider->SetThumbImage(kSliderThumb);
        slider->SetTrackImages(kTrackLeft, kTrackMiddle, kTrackRight);
        slider->SetFilledTrackImages();
        slider->SetRange(-100, 100);
        slider->SetPos(rect.top() < 60 ? 40 : 0);
    }
    const PictureId colours[]
        = {kColourWhite, kColourBlack, kColourRed, kColourAmber, kColourBlue, kColourGreen, kColourPurple, kColourGrey};
    // Offsets inside the sheet area, whose corner is (11, 151): the third colour lands at x 11 +
    // 101 = 112, y 151 + 17 = 168. The width row uses the first five offsets at y 203. Both loops
    // repeat the array lengths as literals, so a new entry needs its count changed too.
    const int xs[] = {58, 80, 101, 122, 143, 164, 185, 206};
    control<QLabel>(&panel, {20, 168, 40, 20})->setText(QStringLiteral("Color"));
    control<QLabel>(&panel, {20, 203, 40, 20})->setText(QStringLiteral("Width"));
    for (int i = 0; i < 8; ++i)
        button(&panel, colours[i], {11 + xs[i], 151 + 17})->SetCheck(i == 2);
    const PictureId widths[] = {kLineWidth1, kLineWidth2, kLineWidth3, kLineWidth4, kLineWidth5};
    for (int i = 0; i < 5; ++i)
        button(&panel, widths[i], {11 + xs[i], 151 + 52})->SetCheck(i == 1);
    return still(panel);
}

QImage MonitorDialog()
{
    Popup dialog;
    dialog.SetBackground(kMonitorBackground);
    dialog.SizeToBackground();
    // The choice by list is checked, so the list holds a value while the edit for a typed diagonal
    // stays empty.
    button(&dialog, kMonitorChooseList, {20, 98})->SetCheck(true);
    auto *list = control<QComboBox>(&dialog, {69, 96, 108, 20});
    list->addItem(QStringLiteral("24 inch"));
    button(&dialog, kMonitorTypeDiagonal, {214, 98});
    control<QLineEdit>(&dialog, {287, 96, 44, 21});
    button(&dialog, kMonitorByCard, {15, 270});
    button(&dialog, kMonitorOk, {240, 270});
    button(&dialog, kMonitorCancel, {309, 270});
    return still(dialog);
}

QImage MeasureSheetHeader()
{
    HeaderSheet sheet;
    sheet.resize(900, 60);
    button(&sheet, kMeasureHorizontal, {14, 3})->SetCheck(true);
    button(&sheet, kMeasureVertical, {119, 3});
    auto *zoom = new CZoomSliderCtrl(&sheet);
    zoom->Create(QRect(232, 11, 78, 15), &sheet, 8193);
    zoom->SetThumbImage(kZoomThumb);
    zoom->SetTrackImages(kZoomTrackLeft, kZoomTrackMiddle, kZoomTrackRight);
    zoom->SetZoom(1.5);
    button(&sheet, kFit, {372, 5});
    button(&sheet, kRotate, {401, 5});
    button(&sheet, kMeasureDetails, {490, 5});
    button(&sheet, kEnterLength, {579, 5})->setEnabled(false);
    // Counted from the right edge of the 900-pixel sheet: a margin of 10 and 56 for the button put
    // OK at x 834; 5 between them and another 56 put Cancel at x 773.
    button(&sheet, kSheetOk, {900 - 10 - 56, 5});
    button(&sheet, kSheetCancel, {900 - 10 - 56 - 5 - 56, 5});
    return still(sheet);
}

QImage Magnifier()
{
    // A loupe as the measuring control makes it: a magnified photograph in a masked circle.
    QImage loupe(CMagnifyDlg::kSize, CMagnifyDlg::kSize, QImage::Format_ARGB32_Premultiplied);
    loupe.fill(Qt::transparent);
    {
        // The block ends this painter before the lens takes the image, since a QImage should not
        // be copied while a painter is active on it.
        QPainter p(&loupe);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 96, 96));
        p.drawEllipse(loupe.rect());
        QLinearGradient wood(0, 0, 200, 0);
        wood.setColorAt(0, QColor(0xE8, 0xD2, 0xB4));
        wood.setColorAt(1, QColor(0x9A, 0x6B, 0x45));
        p.setBrush(wood);
        // Covers the disc's left 112 columns and leaves grey to the right. It also fills corners
        // outside the disc, which the round clip below cuts away.
        p.drawRect(0, 0, 112, 200);
    }
    CMagnifyDlg lens;
    lens.SetLoupe(loupe);
    lens.SetCentre({300, 300});
    QImage shot = still(lens);
    QImage round(shot.size(), QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter p(&round);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(round.rect());
    p.setClipPath(circle);
    p.drawImage(0, 0, shot);
    return round;
}

} // namespace DialogMocks

/*
 * Paints a frameless dialog in layers and lets derived classes replace single steps. Setters store
 * a picture or title and ask for a repaint; paintEvent then clips the damaged region and passes
 * the painter to DrawBackground. Each resize runs Layout, which puts the close button back at the
 * right edge, so an override that still wants this must call the base version.
 */
#include "skin/lmpopupdialog.h"

#include "skin/framedragger.h"
#include "skin/framepainter.h"
#include "skin/obimgbutton.h"
#include "skin/posted.h"
#include "support/koreanfonts.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// The title: white, from x 35 to 300 in the top 25 rows, one line, 10-point 굴림.
const QRect kTitleRect(35, 0, 265, 25);
constexpr int kTitlePoints = 10;

} // namespace

CLmPopupDialog::CLmPopupDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_closeButton(new CObImgButton(this, kCloseButtonId))
    , m_dragger(new CFrameDragger(this, kTitleStripHeight))
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPanelColour);
    setPalette(colours);
    // The position (0, 0) is provisional; Layout moves the button using the size that the picture
    // gives it here.
    m_closeButton->SetImage(Pictures::kPopupClose, 0, 0);
    // CObImgButton takes focus by default; without this, a click on it would take the keyboard
    // focus from the dialog's controls.
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &CObImgButton::clicked, this, &CLmPopupDialog::reject);
}

void CLmPopupDialog::SetTitle(const QString &title)
{
    m_title = title;
    update();
}

// A failed load keeps the current picture, whereas passing a null pixmap to the other overload
// removes it.
bool CLmPopupDialog::SetBackground(PictureId id)
{
    const QPixmap picture = Pictures::loadPixmap(id);
    if (!picture.isNull())
        SetBackground(picture);
    return !picture.isNull();
}

void CLmPopupDialog::SetBackground(const QPixmap &picture)
{
    m_background = picture;
    update();
}

bool CLmPopupDialog::SetOverlay(PictureId id)
{
    const QPixmap picture = Pictures::loadPixmap(id);
    if (!picture.isNull())
        SetOverlay(picture);
    return !picture.isNull();
}

void CLmPopupDialog::SetOverlay(const QPixmap &picture)
{
    m_overlay = picture;
    update();
}

// Fixes the size once, so a background set later needs another call.
void CLmPopupDialog::SizeToBackground()
{
    if (!m_background.isNull())
        setFixedSize(m_background.size());
}

void CLmPopupDialog::Layout()
{
    const QSize button = m_closeButton->size();
    // In a window 300 wide, a 20 x 16 button goes to x = 300 - 20 - 7 = 273 and y = (24 - 16) / 2
    // = 4.
    m_closeButton->move(width() - button.width() - kCloseButtonMargin, (kTitleStripHeight - button.height()) / 2);
}

void CLmPopupDialog::DrawBackground(QPainter &painter)
{
    if (!m_background.isNull()) {
        painter.drawPixmap(0, 0, m_background);
    } else {
        painter.fillRect(rect(), kPanelColour);
        DrawFramePieces(painter, rect(), PopupFramePieces());
    }
    if (!m_overlay.isNull())
        painter.drawPixmap(0, 0, m_overlay);
    if (m_title.isEmpty())
        return;
    painter.setFont(KoreanFonts::paintFont(KoreanFonts::kGulim, kTitlePoints));
    painter.setPen(Qt::white);
    painter.drawText(kTitleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
}

void CLmPopupDialog::ExcludeFromPaint(QRegion &)
{ }

void CLmPopupDialog::PostMainNotify(MainNotify code, int value)
{
    // The values are captured by copy because the lambda runs after this call has returned.
    Post(this, [this, code, value] { emit MainNotified(code, value); });
}

void CLmPopupDialog::SetCaptionHeight(int height)
{
    m_dragger->SetCaptionHeight(height);
}

void CLmPopupDialog::paintEvent(QPaintEvent *event)
{
    QRegion region = event->region();
    ExcludeFromPaint(region);
    QPainter painter(this);
    // The clip must be set before drawing, or the background would cover the areas an override has
    // just taken out.
    painter.setClipRegion(region);
    DrawBackground(painter);
}

void CLmPopupDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Layout();
}

/*
 * Draws, hit-tests, moves and serialises a comment. Its anchor is kept in image coordinates and
 * converted through the transform on each call, while icon and bubble keep their pixel size at
 * every zoom. The bubble's rectangle is computed in one place for both drawing and hit testing.
 * Icon and font sit in one shared record that InitResources() has to fill first; until then the
 * icon is null and the font is Qt's default.
 */
#include "drcomment.h"

#include "service/xmlnode.h"
#include "service/xmltext.h"
#include "support/imageservices.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// The bubble starts this far right of and below the anchor and is this wide; its height is the
// text's plus a margin. Text is measured in a box narrower than the bubble.
constexpr int kBubbleOffset = 8;
constexpr int kBubbleRight = 281;
constexpr int kBubbleBottom = 32;
// The height is also the cap on measured text, so a bubble grows to at most 32 - 8 + 768 = 792
// pixels.
constexpr QSize kMeasureBox(249, 768);
constexpr int kTextShift = 2;
// The top byte is alpha: 0x64 is 100 of 255, black at about 39 percent.
const QColor kBubbleFill = QColor::fromRgba(0x64000000);

const QString kCommentFamily = QStringLiteral("굴림");
constexpr int kCommentPoints = 10;

struct Resources
{
    QImage icon;
    QFont font;
};

// The record is built on the first call rather than during static initialisation, when there is no
// application object yet for the font to rely on.
Resources &resources()
{
    static Resources shared;
    return shared;
}

// The comment family when it is installed (or substituted); else a Korean-capable sans-serif
// family, so Korean comments never show as empty boxes.
QFont commentFont()
{
    QFont font(kCommentFamily, kCommentPoints, QFont::Normal);
    if (QFontDatabase::hasFamily(kCommentFamily) || !QFont::substitutes(kCommentFamily).isEmpty())
        return font;
    font.setStyleHint(QFont::SansSerif);
    const QStringList korean = QFontDatabase::families(QFontDatabase::Korean);
    // "Gothic" marks a sans-serif face in Korean font naming, so such a family is preferred to the
    // first Korean one listed.
    const auto gothic = std::find_if(
        korean.begin(), korean.end(), [](const QString &family) { return family.contains(QLatin1String("Gothic")); });
    if (gothic != korean.end())
        font.setFamilies({*gothic});
    else if (!korean.isEmpty())
        font.setFamilies({korean.first()});
    else
        font.setFamilies({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    return font;
}

int measuredTextHeight(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(resources().font);
    const QRectF box(QPointF(0, 0), QSizeF(kMeasureBox));
    const double height
        = metrics.boundingRect(box, int(Qt::AlignLeft | Qt::TextWordWrap), DrDisplayText(text)).height();
    // Qt's bounding rectangle can be taller than the box it was given, hence the cap: text
    // measuring 900 counts as 768.
    return DrTruncate(std::min(height, double(kMeasureBox.height())));
}

} // namespace

void CDrComment::InitResources(const QString &iconPath)
{
    // A picture that fails to load becomes a null image of size 0 x 0; comments then show just
    // their bubble.
    resources().icon = ImageServices::loadPicture(iconPath).value_or(QImage());
    resources().font = commentFont();
}

const QImage &CDrComment::Icon()
{
    return resources().icon;
}

const QFont &CDrComment::Font()
{
    return resources().font;
}

DrRect CDrComment::GetScreenRect(const DrTransform &transform) const
{
    const QPointF anchor = transform.ImageToScreen({x, y});
    const QSize icon = Icon().size();
    // Adding 0.5 before truncating rounds to the nearest pixel. With the anchor at 100.6 and an
    // icon 32 wide, 100.6 + 0.5 - 16 = 85.1 gives left 85 and right 117.
    const int left = DrTruncate(anchor.x() + 0.5 - icon.width() / 2);
    const int top = DrTruncate(anchor.y() + 0.5 - icon.height() / 2);
    return {left, top, left + icon.width(), top + icon.height()};
}

DrRectF CDrComment::GetImageRect(const DrTransform &transform) const
{
    // Both half extents are taken with the horizontal scale; the canvas keeps both scales equal.
    const double halfWidth = Icon().width() / 2.0 / transform.scaleX;
    // The icon does not zoom, so its extent in the image shrinks as the scale grows: 32 pixels at
    // scale 2 cover 16 image units, 8 on each side of the anchor.
    const double halfHeight = Icon().height() / 2.0 / transform.scaleX;
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

DrRect CDrComment::GetBubbleRect(const DrTransform &transform) const
{
    // With the anchor at (100, 50) and text 40 high, the bubble runs from (108, 58) to (381, 122).
    // Empty text adds nothing and leaves a bubble 24 high.
    const QPoint anchor = DrTruncate(transform.ImageToScreen({x, y}));
    return {anchor.x() + kBubbleOffset, anchor.y() + kBubbleOffset, anchor.x() + kBubbleRight,
        anchor.y() + kBubbleBottom + measuredTextHeight(prop.m_strText)};
}

void CDrComment::Draw(QPainter &painter, const DrTransform &transform) const
{
    const QPoint anchor = DrTruncate(transform.ImageToScreen({x, y}));
    const QImage &icon = Icon();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!icon.isNull())
        painter.drawImage(anchor.x() - icon.width() / 2, anchor.y() - icon.height() / 2, icon);
    const QRect bubble = GetBubbleRect(transform).ToQRect();
    painter.fillRect(bubble, kBubbleFill);
    if (!prop.m_strText.isEmpty()) {
        painter.setFont(Font());
        painter.setPen(Qt::white);
        // The bubble is wider than the box used for measuring, so the text wraps into no more
        // lines than were measured and the height suffices.
        painter.drawText(bubble.translated(kTextShift, kTextShift), int(Qt::AlignCenter | Qt::TextWordWrap),
            DrDisplayText(prop.m_strText));
    }
    // The frame comes last so that neither the fill nor the text covers it.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bubble);
    painter.restore();
}

void CDrComment::DrawTracker(QPainter &painter, const DrTransform &transform) const
{
    const DrRect icon = GetScreenRect(transform);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel outline paints one column and row more than the size passed. For an icon
    // spanning 84 to 116, black falls on columns 83 and 116, just outside the icon, and white on
    // 82 and 117 around it.
    painter.drawRect(icon.left - 1, icon.top - 1, icon.Width() + 1, icon.Height() + 1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(icon.left - 2, icon.top - 2, icon.Width() + 3, icon.Height() + 3);
    painter.restore();
}

bool CDrComment::HitTest(const DrTransform &transform, QPoint canvas, QPointF) const
{
    if (GetScreenRect(transform).Contains(canvas))
        return true;
    // The bubble of an empty comment is drawn but takes no hits; only the icon does.
    return !prop.m_strText.isEmpty() && GetBubbleRect(transform).Contains(canvas);
}

int CDrComment::HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF image) const
{
    // A comment has no resize handles, so a hit anywhere on it means a move.
    return HitTest(transform, canvas, image) ? DRH_MOVE : DRH_NONE;
}

void CDrComment::Drag(const DrTransform &transform, int handle, QPoint, QPoint previous, QPoint current)
{
    if (handle != DRH_MOVE)
        return;
    // Subtracting two converted points turns the pixel step into an image distance: 10 pixels at
    // scale 2 move the anchor by 5. The step runs from the previous position, not from the press,
    // so successive calls add up.
    const QPointF d = transform.ScreenToImage(current) - transform.ScreenToImage(previous);
    x += d.x();
    y += d.y();
}

QString CDrComment::WriteXml() const
{
    // ReadXml() looks these elements up by name, so both methods have to change together.
    return QLatin1String("\t\t\t<item>\r\n\t\t\t\t<x>") + XmlText::Number(x) + QLatin1String("</x>\r\n\t\t\t\t<y>")
        + XmlText::Number(y) + QLatin1String("</y>\r\n\t\t\t\t<text>") + XmlText::CData(prop.m_strText)
        + QLatin1String("</text>\r\n\t\t\t</item>\r\n");
}

bool CDrComment::ReadXml(const std::shared_ptr<NvXml::CXmlNode> &element)
{
    // Values go into locals first, so a missing element leaves the comment unchanged.
    double readX = 0;
    double readY = 0;
    QString text;
    if (!NvXml::ReadChildDouble(element, QStringLiteral("x"), readX)
        || !NvXml::ReadChildDouble(element, QStringLiteral("y"), readY)
        || !NvXml::ReadChildText(element, QStringLiteral("text"), text))
        return false;
    x = readX;
    y = readY;
    // XML reading turns every line end into "\n"; comments keep theirs as "\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    prop.m_strText = text;
    return true;
}

std::unique_ptr<CDrObject> CDrComment::CreateEmpty() const
{
    return std::make_unique<CDrComment>();
}

void CDrComment::CopyFrom(const CDrObject &other)
{
    // Another kind of object changes nothing, and the check makes the cast below valid.
    if (other.GetType() != GetType())
        return;
    const auto &comment = static_cast<const CDrComment &>(other);
    x = comment.x;
    y = comment.y;
    prop = comment.prop;
}

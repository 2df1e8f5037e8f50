/*
 * Makes the snippets by replacing placeholders in fixed HTML text. The viewer template is joined
 * from three pieces around the two Flash player addresses, and the mini viewer's is the same text
 * with another view mode. Fill completes either one, while ButtonSnippet completes its own
 * template in one call.
 */
#include "sharesnippets.h"

#include "dialogs/flashplayer.h"

#include <array>

namespace {

const QString kViewerStart = QStringLiteral(
    "<object width=\"<<WIDTH>>\" height=\"<<HEIGHT>>\" classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" "
    "codebase=\"");
const QString kViewerMiddle = QStringLiteral(
    "\" id=\"<<ITEM_ID>>\"><param name=\"allowScriptAccess\" value=\"always\" /><param name=\"movie\" "
    "value=\"http://<<HOME>>/images/swf/LumetraImageViewer.swf?productID=<<ITEM_ID>>&viewMode=0&key=<<KEY>>\" />"
    "<param name=\"quality\" value=\"best\" /><param name=\"allowFullScreen\" value=\"true\"><param name=\"wmode\" "
    "value=\"transparent\" /><embed src=\"http://<<HOME>>/images/swf/"
    "LumetraImageViewer.swf?productID=<<ITEM_ID>>&viewMode=0&key=<<KEY>>&share=\"1\" width=\"<<WIDTH>>\" "
    "height=\"<<HEIGHT>>\" id=\"<<ITEM_ID>>\" wmode=\"transparent\" allowfullscreen=\"true\" "
    "allowScriptAccess=\"always\" type=\"application/x-shockwave-flash\" pluginspage=\"");
const QString kViewerEnd = QStringLiteral("\"></embed></object>");
// Must match the text inside kViewerMiddle exactly, or MiniViewerTemplate would find nothing to
// replace.
const QString kViewerMode = QStringLiteral("viewMode=0");
const QString kMiniViewerMode = QStringLiteral("viewMode=1");

const QString kButtonSnippet = QStringLiteral("<a href=' http://%1/GetProductDtlAction.olm?itemId=<<ITEM_ID>>' "
                                              "target='_blank'><img src=' http://%1/images/lmi%2.png'></a>");

// The position is the choice number, so the order must follow the size buttons of the dialog.
constexpr std::array<QSize, ShareSnippets::kViewerSizes> kViewerSizeList {
    QSize(560, 315), QSize(640, 360), QSize(853, 480), QSize(1280, 720)};
constexpr std::array<QSize, ShareSnippets::kMiniViewerSizes> kMiniViewerSizeList {
    QSize(200, 200), QSize(300, 300), QSize(400, 400)};

// Empty text, text that is no number and a number beyond int all give 0, which CustomSize refuses;
// " 640 " gives 640.
int typedNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

} // namespace

namespace ShareSnippets {

QString ViewerTemplate()
{
    return kViewerStart + QString::fromUtf8(FlashPlayer::kCabinetUrl) + kViewerMiddle
        + QString::fromUtf8(FlashPlayer::kDownloadUrl) + kViewerEnd;
}

QString MiniViewerTemplate()
{
    // Both occurrences change, the one for the object tag and the one for the embed tag.
    return ViewerTemplate().replace(kViewerMode, kMiniViewerMode);
}

QString Fill(const QString &snippet, const QString &host, QSize size, const QString &itemId, const QString &key)
{
    // Replacing alters a string in place, hence the copy. Each call takes all occurrences, so the
    // width reaches both tags.
    return QString(snippet)
        .replace(QStringLiteral("<<HOME>>"), host)
        .replace(QStringLiteral("<<WIDTH>>"), QString::number(size.width()))
        .replace(QStringLiteral("<<HEIGHT>>"), QString::number(size.height()))
        .replace(QStringLiteral("<<ITEM_ID>>"), itemId)
        .replace(QStringLiteral("<<KEY>>"), key);
}

QString ButtonSnippet(int image, const QString &host, const QString &itemId)
{
    // Two digits are needed for the picture's name: image 3 becomes "03" and so lmi03.png.
    const QString number = QString::number(image).rightJustified(2, QLatin1Char('0'));
    // The item goes in last, so a percent sign in it is not taken for a place marker.
    return kButtonSnippet.arg(host, number).replace(QStringLiteral("<<ITEM_ID>>"), itemId);
}

QSize ViewerSize(int choice)
{
    // Outside the range the default QSize is returned, which counts as empty; the dialog's
    // ChooseSize relies on that to turn to the typed size.
    return choice >= 0 && choice < kViewerSizes ? kViewerSizeList[size_t(choice)] : QSize();
}

QSize MiniViewerSize(int choice)
{
    return choice >= 0 && choice < kMiniViewerSizes ? kMiniViewerSizeList[size_t(choice)] : QSize();
}

std::optional<QSize> CustomSize(const QString &width, const QString &height)
{
    const QSize size(typedNumber(width), typedNumber(height));
    if (size.width() < 1 || size.height() < 1)
        return std::nullopt;
    return size;
}

} // namespace ShareSnippets

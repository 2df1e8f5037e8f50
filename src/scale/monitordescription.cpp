/*
 * Describes a screen and decides which stored calibration belongs to it. DescribeScreen gathers
 * the values, MonitorKey turns them into a key, and IsKeyOf compares a stored key with a monitor.
 * A key made from hardware details has to match exactly, while one made from name and size allows
 * for a small rounding difference.
 */
#include "monitordescription.h"

#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace TrueSize {

namespace {

// "name@WxH": the name may hold anything, so the size is found from the end.
const QChar kSizeMark = u'@';
const QChar kHardwareSeparator = u'/';
// How far apart two device sizes worked out for one monitor at different scalings may lie.
constexpr int kDerivedSizeSlack = 1;

struct NamedSize
{
    QString name;
    QSize size;
};

std::optional<NamedSize> parseNamedSize(const QString &key)
{
    // Searching from the end keeps a mark inside the name intact: "A@B@1920x1080" gives the name
    // "A@B".
    const qsizetype mark = key.lastIndexOf(kSizeMark);
    if (mark < 0)
        return std::nullopt;
    const QStringList parts = key.mid(mark + 1).split(u'x');
    bool okWidth = false;
    bool okHeight = false;
    const int width = parts.value(0).toInt(&okWidth);
    // value() returns an empty string for a missing part, so a key without "x" fails the
    // conversion instead of reading past the list.
    const int height = parts.value(1).toInt(&okHeight);
    if (parts.size() != 2 || !okWidth || !okHeight)
        return std::nullopt;
    return NamedSize {key.left(mark), QSize(width, height)};
}

} // namespace

bool MonitorDescription::HasHardwareIdentity() const
{
    return !manufacturer.isEmpty() || !model.isEmpty() || !serialNumber.isEmpty();
}

QString MonitorKey(const MonitorDescription &monitor)
{
    // Empty fields keep their separators, so a monitor known only by the model P27 gets "/P27/"
    // and each field keeps its place.
    if (monitor.HasHardwareIdentity())
        return QStringList {monitor.manufacturer, monitor.model, monitor.serialNumber}.join(kHardwareSeparator);
    return QStringLiteral("%1%2%3x%4")
        .arg(monitor.name, kSizeMark)
        .arg(monitor.devicePixels.width())
        .arg(monitor.devicePixels.height());
}

bool IsKeyOf(const QString &key, const MonitorDescription &monitor)
{
    if (key == MonitorKey(monitor))
        return true;
    // The tolerance below is for keys built from a name and size; a hardware key that differs
    // belongs to another monitor.
    if (monitor.HasHardwareIdentity())
        return false;
    const std::optional<NamedSize> kept = parseNamedSize(key);
    // The name must be equal and each side may differ by one pixel, so a kept width of 1366 still
    // matches 1367.
    return kept && kept->name == monitor.name
        && std::abs(kept->size.width() - monitor.devicePixels.width()) <= kDerivedSizeSlack
        && std::abs(kept->size.height() - monitor.devicePixels.height()) <= kDerivedSizeSlack;
}

MonitorDescription DescribeScreen(const QScreen &screen)
{
    // Qt gives the size in drawing pixels, so it is scaled back to device pixels. At ratio 1.5 a
    // width of 1366 may be reported as 911, which gives 1367 here.
    const double ratio = screen.devicePixelRatio();
    const QSize drawn = screen.size();
    return {
        screen.manufacturer(),
        screen.model(),
        screen.serialNumber(),
        screen.name(),
        QSize(int(std::lround(drawn.width() * ratio)), int(std::lround(drawn.height() * ratio))),
        ratio,
        screen.physicalSize(),
    };
}

} // namespace TrueSize

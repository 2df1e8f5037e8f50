#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// Kinds of annotation object, as GetType reports them for objects and property records.
enum DrType : int
{
    DRT_BASE = 0,
    DRT_TEXTBOX = 1,
    DRT_LINE = 2,
    DRT_COMMENT = 3,
    DRT_CUT = 5,
};

// What a canvas point over an object grabs. The canvas picks its cursor from the code.
enum DrHandle : int
{
    DRH_NONE = 0,
    DRH_MOVE = 1,
    DRH_TOPLEFT = 2,
    DRH_TOPRIGHT = 3,
    DRH_BOTTOMRIGHT = 4,
    DRH_BOTTOMLEFT = 5,
    DRH_LEFT = 6,
    DRH_TOP = 7,
    DRH_RIGHT = 8,
    DRH_BOTTOM = 9,
    DRH_LINESTART = 15,
    DRH_LINEEND = 16,
};

// Colours are kept as 0x00BBGGRR, red in the low byte; -1 means "none" where a field allows it.
using DrColor = qint32;
constexpr DrColor kNoColor = -1;

inline QColor ColorFromBgr(DrColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Texts keep their line breaks as "\r\n"; Qt lays out lines at "\n" alone.
inline QString DrDisplayText(const QString &text)
{
    QString display = text;
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return display;
}

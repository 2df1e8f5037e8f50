#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Line icons drawn on an 18-unit grid scaled into any square box, in one stroke weight.
enum class Glyph
{
    None,
    NewFile,
    Open,
    Details,
    Save,
    TrueSize,
    Fit,
    Ruler,
    Crop,
    Contrast,
    Comment,
    Printer,
    Plus,
    Trash,
    ChevronLeft,
    ChevronRight,
    ChevronFirst,
    ChevronLast,
    Order,
    Eye,
    Share,
    Gear,
    Logout,
    Minimize,
    Maximize,
    Close,
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCentre,
    AlignRight,
    MeasureHorizontal,
    MeasureVertical,
    Rotate,
    Search,
    Copy,
    Reset,
    Card,
    Code,
    TextTool,
    LineTool,
    Pen,
    Undo,
    Redo,
};

void drawGlyph(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &colour);

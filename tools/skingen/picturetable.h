#pragma once

#include "glyphs.h"
#include "skin/pictures.h"

#include <QRgb>
#include <QSize>

#include <vector>

// How a picture is drawn. The first group are button strips: four states of the given size stacked
// top to bottom (normal, hover, checked/pressed, disabled).
enum class Style
{
    Primary,
    Secondary,
    Danger,
    Toolbar,
    HeaderTool,
    TitleBar,
    WindowControl,
    WindowClose,
    DarkBand,
    Tab,
    Radio,
    Swatch,
    LineWidth,
    Format,
    PageNav,
    PopupClose,
    // Single pictures.
    FlatPrimary,
    FlatSecondary,
    HeaderLabel,
    SheetHeader,
    PopupFrame,
    MainFrame,
    SliderThumb,
    SliderTrack,
    FilledSliderTrack,
    ZoomThumb,
    ZoomTrack,
    LoginBackground,
    EffectBackground,
    PropertyBackground,
    MonitorBackground,
    ShareBackground,
    TitledBackground,
    CommentOverlay,
    OrderHint,
    CardInstructions,
    CardPicture,
    CommentIcon,
    MeasuredBadge,
    LoupeGlass,
    LoupeMask,
    RotateHandle,
    CardArrow,
    PreviewArrowLeft,
    PreviewArrowRight,
    SelectCursor,
    HandCursor,
    LineMoveLeftRight,
    LineMoveUpDown,
};

// Which piece of a frame or a slider track a picture is.
enum class Piece
{
    None,
    TopLeft,
    Top,
    TopRight,
    Left,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    TrackLeft,
    TrackMiddle,
    TrackRight,
};

struct PictureRow
{
    PictureId id;
    const char *role;
    QSize size; // of one state for button strips
    const char16_t *label = u"";
    Style style;
    Glyph glyph = Glyph::None;
    Piece piece = Piece::None;
    QRgb colour = 0; // a colour swatch's colour
    int amount = 0; // a line width button's width
};

bool isButtonStrip(Style style);

// One row for every picture of Pictures::kAll.
const std::vector<PictureRow> &pictureTable();

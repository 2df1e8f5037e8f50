#pragma once

#include "skin/pictures.h"

#include <QPoint>
#include <QStringView>

#include <array>
#include <optional>

// The main window's picture buttons by control id.
enum MainButtonId : int
{
    IdMinimize = 1000,
    IdMaximize = 1001,
    IdClose = 1002,
    IdNewProduct = 1003,
    IdSave = 1004,
    IdOpenProduct = 1005,
    IdTrueSize = 1009,
    IdCrop = 1011,
    IdDetails = 1012,
    IdColour = 1013,
    IdMeasure = 1014,
    IdAddPhotos = 1015,
    IdRemovePhoto = 1016,
    IdStripBack = 1017,
    IdStripForward = 1018,
    IdImageOrder = 1019,
    IdText = 1022,
    IdFit = 1023,
    IdPreview = 1025,
    IdShare = 1026,
    IdLogout = 1027,
    IdSettings = 1028,
    IdDrawingTools = 1029,
    IdUndo = 1030,
    IdRedo = 1031,
    IdPrint = 1118,
};

struct MainButton
{
    MainButtonId id;
    QStringView caption; // what the picture reads, for accessibility
    PictureId picture;
    // Top-left corner in client pixels; none for the top row, which the layout places from the right.
    std::optional<QPoint> at;
    // Hidden while a sheet covers the working area.
    bool underSheet;
};

namespace MainButtons {

inline constexpr int kCount = 26;
extern const std::array<MainButton, kCount> kTable;

// The top row, right to left, and the gap to the right of each: the first is measured from the
// client area's right edge, the others from the button before.
struct TopRowSlot
{
    MainButtonId id;
    int gap;
};
inline constexpr std::array<TopRowSlot, 7> kTopRow = {{
    {IdClose, 6},
    {IdMaximize, 1},
    {IdMinimize, 1},
    {IdSettings, 13},
    {IdShare, 3},
    {IdPreview, 3},
    {IdLogout, 3},
}};
inline constexpr int kTopRowY = 6;

const MainButton *Find(int id);

} // namespace MainButtons

#pragma once

#include <QImage>

// One entry of the thumbnail strip: its own small copy of a photograph, fitted into one cell.
struct CFileInfo
{
    QImage thumbnail;
    bool measured = false; // the photograph carries a measurement: the strip shows the badge
};

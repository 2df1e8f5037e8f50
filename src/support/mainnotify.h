#pragma once

#include <QMetaType>

// What sheets and popups ask of the main window (the code of their notification; the value goes
// beside it, e.g. 1 confirm / 0 cancel for a sheet).
enum class MainNotify : int
{
    Measurement = 1,
    ImageOrder = 3,
    ClosePrintSheet = 4,
    HideProperties = 5,
    HideEffect = 6,
    CloseCommentEditor = 7,
    ProductDetails = 8, // a sheet asks for the product's details dialog
};
Q_DECLARE_METATYPE(MainNotify)

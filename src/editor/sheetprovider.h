#pragma once

#include "scale/imagescale.h"

#include <QList>
#include <QPointF>

#include <optional>

class CLmSheetDlg;
class CMainDlg;

// The pages the main window shows over its working area, one at a time.
enum class SheetKind
{
    Measure,
    ImageOrder,
    Print,
};

// A measuring line the seller confirmed on the current photograph: its ends in the photograph's
// pixels and the real length it stands for.
struct ConfirmedMeasurement
{
    QPointF one;
    QPointF two;
    double length = 0;
    TrueSize::LengthUnit unit = TrueSize::LengthUnit::Millimetres;
};

// Makes the sheets and reads what they confirmed. The main window hosts what it is given and
// routes the sheets' requests (MainNotified) itself.
class CSheetProvider
{
public:
    virtual ~CSheetProvider() = default;

    // A new sheet of that kind as a child of main, or none when it cannot be made.
    virtual CLmSheetDlg *CreateSheet(SheetKind kind, CMainDlg &main) = 0;
    // Read when the measurement sheet reports its confirmation.
    virtual std::optional<ConfirmedMeasurement> GetMeasurement(const CLmSheetDlg &sheet) const = 0;
    // Read when the order sheet reports its confirmation: new position i takes photograph order[i].
    virtual QList<int> GetImageOrder(const CLmSheetDlg &sheet) const = 0;
};

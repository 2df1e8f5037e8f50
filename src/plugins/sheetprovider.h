#pragma once

#include "scale/measurement.h"
#include "sheetcontext.h"

#include <QList>

#include <optional>

class CLmSheetDlg;

// The pages the main window shows over its working area, one at a time.
enum class SheetKind
{
    Measure,
    ImageOrder,
    Print,
};

// Makes the sheets of one or more kinds and reads what they confirmed. A sheet plugs into the main
// window as a provider of this kind; the program adds every provider to the window
// (CMainDlg::AddSheetProvider), and the window's sheet host asks them in the order they were added
// until one makes the sheet. Only the provider that made a sheet is asked what it confirmed.
//
// A provider sees the window only through the SheetContext, so it builds and tests without one.
// Its sheet reports to the window with CLmSheetDlg::PostMainNotify (the host routes MainNotified):
// Measurement 1/0 confirms or cancels a measurement sheet, ImageOrder 1/0 an order sheet and
// ClosePrintSheet closes a print sheet; the host then closes the sheet. For anything else the sheet
// needs of the window while it is open, the provider hands it context.notify.
//
// To add a sheet: derive from this class in the sheet's own folder, override CreateSheet for your
// kind (and the reader of what it confirms, if any), and add one AddSheetProvider line in the
// program's start-up.
class CSheetProvider
{
public:
    virtual ~CSheetProvider() = default;

    // A new sheet of that kind, a child of context.parent, laid out for context.rect; nullptr when
    // this provider makes no sheet of that kind, or cannot make one now (the next provider is
    // asked then). The host owns the sheet from here on.
    virtual CLmSheetDlg *CreateSheet(SheetKind kind, const SheetContext &context) = 0;
    // Read when a measurement sheet this provider made reports its confirmation: the line the
    // seller laid on the current photograph and the real length it stands for.
    virtual std::optional<Measurement> GetMeasurement(const CLmSheetDlg &sheet) const;
    // Read when an order sheet this provider made reports its confirmation: new position i takes
    // photograph order[i].
    virtual QList<int> GetImageOrder(const CLmSheetDlg &sheet) const;
};

#pragma once

#include "plugins/sheetprovider.h"

// Makes the measurement sheet over the current photograph and reads what it confirmed. Its
// details button asks the window for the product details (MainNotify::ProductDetails).
class CMeasureSheetProvider final : public CSheetProvider
{
public:
    CMeasureSheetProvider() = default;
    CMeasureSheetProvider(const CMeasureSheetProvider &) = delete;
    CMeasureSheetProvider &operator=(const CMeasureSheetProvider &) = delete;

    // A measurement sheet only, and only while a photograph is current.
    CLmSheetDlg *CreateSheet(SheetKind kind, const SheetContext &context) override;
    std::optional<Measurement> GetMeasurement(const CLmSheetDlg &sheet) const override;
};

#pragma once

#include "plugins/sheetprovider.h"

// Makes the image order sheet over the product's photographs and reads the order it confirmed.
class CThumbOrderSheetProvider final : public CSheetProvider
{
public:
    CThumbOrderSheetProvider() = default;
    CThumbOrderSheetProvider(const CThumbOrderSheetProvider &) = delete;
    CThumbOrderSheetProvider &operator=(const CThumbOrderSheetProvider &) = delete;

    // Nothing for another kind, or for a product without photographs.
    CLmSheetDlg *CreateSheet(SheetKind kind, const SheetContext &context) override;
    QList<int> GetImageOrder(const CLmSheetDlg &sheet) const override;
};

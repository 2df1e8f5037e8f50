#pragma once

#include "plugins/sheetprovider.h"

// Makes the print sheet over the product's photographs.
class CPrintSheetProvider final : public CSheetProvider
{
public:
    CPrintSheetProvider() = default;
    CPrintSheetProvider(const CPrintSheetProvider &) = delete;
    CPrintSheetProvider &operator=(const CPrintSheetProvider &) = delete;

    // A print sheet only, and only while the product has photographs.
    CLmSheetDlg *CreateSheet(SheetKind kind, const SheetContext &context) override;
};

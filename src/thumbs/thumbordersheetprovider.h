#pragma once

#include "editor/sheetprovider.h"

// Makes the image order sheet over the main window's photographs and reads the order it
// confirmed. Sheets of the other kinds come from the provider given, when there is one.
class CThumbOrderSheetProvider final : public CSheetProvider
{
public:
    explicit CThumbOrderSheetProvider(CSheetProvider *others = nullptr);
    CThumbOrderSheetProvider(const CThumbOrderSheetProvider &) = delete;
    CThumbOrderSheetProvider &operator=(const CThumbOrderSheetProvider &) = delete;

    CLmSheetDlg *CreateSheet(SheetKind kind, CMainDlg &main) override;
    std::optional<ConfirmedMeasurement> GetMeasurement(const CLmSheetDlg &sheet) const override;
    QList<int> GetImageOrder(const CLmSheetDlg &sheet) const override;

private:
    CSheetProvider *m_others;
};

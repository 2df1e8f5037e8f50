#pragma once

#include "editor/sheetprovider.h"

// Makes the print sheet over the main window's photographs. Sheets of the other kinds come from
// the provider given, when there is one.
class CPrintSheetProvider final : public CSheetProvider
{
public:
    explicit CPrintSheetProvider(CSheetProvider *others = nullptr);
    CPrintSheetProvider(const CPrintSheetProvider &) = delete;
    CPrintSheetProvider &operator=(const CPrintSheetProvider &) = delete;

    CLmSheetDlg *CreateSheet(SheetKind kind, CMainDlg &main) override;
    std::optional<ConfirmedMeasurement> GetMeasurement(const CLmSheetDlg &sheet) const override;
    QList<int> GetImageOrder(const CLmSheetDlg &sheet) const override;

private:
    CSheetProvider *m_others;
};

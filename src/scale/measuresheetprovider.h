#pragma once

#include "editor/sheetprovider.h"

// Makes the measurement sheet over the main window's current photograph and reads what it
// confirmed. Sheets of the other kinds come from the provider given, when there is one.
class CMeasureSheetProvider final : public CSheetProvider
{
public:
    explicit CMeasureSheetProvider(CSheetProvider *others = nullptr);
    CMeasureSheetProvider(const CMeasureSheetProvider &) = delete;
    CMeasureSheetProvider &operator=(const CMeasureSheetProvider &) = delete;

    CLmSheetDlg *CreateSheet(SheetKind kind, CMainDlg &main) override;
    std::optional<ConfirmedMeasurement> GetMeasurement(const CLmSheetDlg &sheet) const override;
    QList<int> GetImageOrder(const CLmSheetDlg &sheet) const override;

private:
    CSheetProvider *m_others;
};

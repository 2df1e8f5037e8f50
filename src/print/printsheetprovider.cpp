#include "printsheetprovider.h"

#include "editor/maindlg.h"
#include "editor/mainlayout.h"
#include "sheetprint.h"

CPrintSheetProvider::CPrintSheetProvider(CSheetProvider *others)
    : m_others(others)
{ }

CLmSheetDlg *CPrintSheetProvider::CreateSheet(SheetKind kind, CMainDlg &main)
{
    if (kind != SheetKind::Print)
        return m_others ? m_others->CreateSheet(kind, main) : nullptr;
    // The working copy must hold what the canvas shows (a crop, say) before it is printed.
    if (main.Product().CurrentImage() >= 0)
        main.StoreCanvas();
    auto *sheet = new CSheetPrint(main.Product().Images(), main.Product().CurrentImage(), &main);
    sheet->Open(MainLayout::SheetRect(main.size()));
    return sheet;
}

std::optional<ConfirmedMeasurement> CPrintSheetProvider::GetMeasurement(const CLmSheetDlg &sheet) const
{
    return m_others ? m_others->GetMeasurement(sheet) : std::nullopt;
}

QList<int> CPrintSheetProvider::GetImageOrder(const CLmSheetDlg &sheet) const
{
    return m_others ? m_others->GetImageOrder(sheet) : QList<int>();
}

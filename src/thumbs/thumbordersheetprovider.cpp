#include "thumbs/thumbordersheetprovider.h"

#include "editor/maindlg.h"
#include "editor/mainlayout.h"
#include "thumbs/sheetthumborderdlg.h"

CThumbOrderSheetProvider::CThumbOrderSheetProvider(CSheetProvider *others)
    : m_others(others)
{ }

CLmSheetDlg *CThumbOrderSheetProvider::CreateSheet(SheetKind kind, CMainDlg &main)
{
    if (kind != SheetKind::ImageOrder)
        return m_others ? m_others->CreateSheet(kind, main) : nullptr;
    if (main.Product().Images().IsEmpty())
        return nullptr;
    auto *sheet = new CSheetThumbOrderDlg(&main);
    sheet->Open(MainLayout::SheetRect(main.size()), main.Product().Images());
    return sheet;
}

std::optional<ConfirmedMeasurement> CThumbOrderSheetProvider::GetMeasurement(const CLmSheetDlg &sheet) const
{
    return m_others ? m_others->GetMeasurement(sheet) : std::nullopt;
}

QList<int> CThumbOrderSheetProvider::GetImageOrder(const CLmSheetDlg &sheet) const
{
    if (const auto *order = qobject_cast<const CSheetThumbOrderDlg *>(&sheet))
        return order->GetOrder();
    return m_others ? m_others->GetImageOrder(sheet) : QList<int>();
}

/*
 * Builds the image order sheet when asked for that kind with photographs, and reads the order back
 * through the base class reference.
 */
#include "thumbs/thumbordersheetprovider.h"

#include "product/imgfilearray.h"
#include "thumbs/sheetthumborderdlg.h"

CLmSheetDlg *CThumbOrderSheetProvider::CreateSheet(SheetKind kind, const SheetContext &context)
{
    if (kind != SheetKind::ImageOrder || context.images.IsEmpty())
        return nullptr;
    auto *sheet = new CSheetThumbOrderDlg(context.parent);
    sheet->Open(context.rect, context.images);
    return sheet;
}

QList<int> CThumbOrderSheetProvider::GetImageOrder(const CLmSheetDlg &sheet) const
{
    // Another kind of sheet casts to null and gives an empty list.
    const auto *order = qobject_cast<const CSheetThumbOrderDlg *>(&sheet);
    return order ? order->GetOrder() : QList<int>();
}

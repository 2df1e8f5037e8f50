/*
 * Makes the print sheet and opens it in the given place before handing it over; other kinds get
 * nullptr.
 */
#include "printsheetprovider.h"

#include "product/imgfilearray.h"
#include "sheetprint.h"

CLmSheetDlg *CPrintSheetProvider::CreateSheet(SheetKind kind, const SheetContext &context)
{
    if (kind != SheetKind::Print || context.images.IsEmpty())
        return nullptr;
    auto *sheet = new CSheetPrint(context.images, context.current, context.parent);
    sheet->Open(context.rect);
    return sheet;
}

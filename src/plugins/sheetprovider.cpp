/*
 * Default answers for sheets that confirm neither a measurement nor an order.
 */
#include "sheetprovider.h"

std::optional<Measurement> CSheetProvider::GetMeasurement(const CLmSheetDlg &) const
{
    return std::nullopt;
}

QList<int> CSheetProvider::GetImageOrder(const CLmSheetDlg &) const
{
    return {};
}

/*
 * Creates the measurement sheet over the current photograph and later turns its two measured
 * points, length and unit into a Measurement.
 */
#include "measuresheetprovider.h"

#include "product/imgfile.h"
#include "sheetmeasuredlg.h"

CLmSheetDlg *CMeasureSheetProvider::CreateSheet(SheetKind kind, const SheetContext &context)
{
    const CImgFile *photo = context.CurrentImage();
    if (kind != SheetKind::Measure || !photo)
        return nullptr;
    auto *sheet = new CSheetMeasureDlg(context.measureSizes, context.parent);
    // A photograph that cannot be read leaves the sheet grey; the seller can still leave it.
    sheet->Open(context.rect, photo->workingPath);
    // The sheet is also the connection's context, so the connection ends with it. The callback is
    // copied into the lambda because the context is only a reference.
    QObject::connect(sheet, &CSheetMeasureDlg::DetailsRequested, sheet,
        [notify = context.notify] { notify(MainNotify::ProductDetails, 0); });
    return sheet;
}

std::optional<Measurement> CMeasureSheetProvider::GetMeasurement(const CLmSheetDlg &sheet) const
{
    const auto *measure = qobject_cast<const CSheetMeasureDlg *>(&sheet);
    // A sheet of another kind yields no measurement.
    if (!measure)
        return std::nullopt;
    const auto points = measure->GetMeasuredPoints();
    return Measurement::FromLine(QLineF(points[0], points[1]), measure->GetLength(), measure->GetUnit());
}

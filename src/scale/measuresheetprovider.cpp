/*
 * Handles the measurement sheet itself and forwards other requests to a second provider, answering
 * with null or an empty result when there is none. CreateSheet opens the sheet on the current
 * photograph, and GetMeasurement later recognises that sheet by its type. The second provider is
 * not deleted here, so it must outlive this object.
 */
#include "measuresheetprovider.h"

#include "editor/maindlg.h"
#include "editor/mainlayout.h"
#include "sheetmeasuredlg.h"

CMeasureSheetProvider::CMeasureSheetProvider(CSheetProvider *others)
    : m_others(others)
{ }

CLmSheetDlg *CMeasureSheetProvider::CreateSheet(SheetKind kind, CMainDlg &main)
{
    if (kind != SheetKind::Measure)
        return m_others ? m_others->CreateSheet(kind, main) : nullptr;
    const int current = main.Product().CurrentImage();
    // A negative index means there is no current photograph, so the caller must be ready for null.
    if (current < 0)
        return nullptr;
    auto *sheet = new CSheetMeasureDlg(main.MeasureSizes(), &main);
    // A photograph that cannot be read leaves the sheet grey; the seller can still leave it.
    sheet->Open(MainLayout::SheetRect(main.size()), main.Product().Images().GetAt(current).workingPath);
    // Naming main as the context object ends the connection when either window is destroyed, so
    // the captured reference is not used after main is gone.
    QObject::connect(
        sheet, &CSheetMeasureDlg::DetailsRequested, &main, [&main] { main.RunCommand(MainCommand::ProductDetails); });
    return sheet;
}

std::optional<ConfirmedMeasurement> CMeasureSheetProvider::GetMeasurement(const CLmSheetDlg &sheet) const
{
    const auto *measure = qobject_cast<const CSheetMeasureDlg *>(&sheet);
    if (!measure)
        return m_others ? m_others->GetMeasurement(sheet) : std::nullopt;
    const auto points = measure->GetMeasuredPoints();
    return ConfirmedMeasurement {points[0], points[1], measure->GetLength(), measure->GetUnit()};
}

QList<int> CMeasureSheetProvider::GetImageOrder(const CLmSheetDlg &sheet) const
{
    return m_others ? m_others->GetImageOrder(sheet) : QList<int>();
}

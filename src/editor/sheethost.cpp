/*
 * Swaps one provider-made sheet with the main controls beneath it. The provider that made the
 * sheet is remembered, since it is the one later asked what the sheet confirmed. m_maker is set
 * and cleared together with m_sheet, so testing m_sheet covers both.
 */
#include "sheethost.h"

#include "maindlg.h"
#include "skin/lmsheetdlg.h"

CSheetHost::CSheetHost(CMainDlg &main)
    : QObject(&main)
    , m_main(main)
{ }

CLmSheetDlg *CSheetHost::GetSheet() const
{
    return m_sheet;
}

std::optional<SheetKind> CSheetHost::GetKind() const
{
    if (!m_sheet)
        return std::nullopt;
    return m_kind;
}

std::optional<Measurement> CSheetHost::GetMeasurement() const
{
    if (!m_sheet)
        return std::nullopt;
    return m_maker->GetMeasurement(*m_sheet);
}

QList<int> CSheetHost::GetImageOrder() const
{
    if (!m_sheet)
        return {};
    return m_maker->GetImageOrder(*m_sheet);
}

void CSheetHost::Show(SheetKind kind, const SheetContext &context)
{
    if (m_sheet) {
        const bool sameKind = m_kind == kind;
        // The old sheet closes before a new one is asked for, so when no provider makes the new
        // kind, the main controls are back and no sheet shows.
        Close();
        if (sameKind)
            return;
    }
    CLmSheetDlg *sheet = nullptr;
    for (CSheetProvider *provider : std::as_const(m_providers)) {
        sheet = provider->CreateSheet(kind, context);
        // The first provider to return a sheet wins; those after it are not asked.
        if (sheet) {
            m_maker = provider;
            break;
        }
    }
    if (!sheet)
        return;
    m_sheet = sheet;
    m_kind = kind;
    // A child page of the window, not a window of its own.
    sheet->setParent(&m_main, Qt::Widget);
    connect(sheet, &CLmSheetDlg::MainNotified, &m_main, &CMainDlg::OnMainNotify);
    ShowMainControls(false);
    Place(context.rect);
    sheet->show();
    sheet->setFocus();
}

void CSheetHost::Close()
{
    if (!m_sheet)
        return;
    // The sheet may be the one whose notification is being handled: it goes on the next turn.
    CLmSheetDlg *sheet = m_sheet;
    m_sheet = nullptr;
    m_maker = nullptr;
    sheet->hide();
    // Between now and its deletion the sheet can no longer send the main window anything.
    sheet->disconnect(&m_main);
    sheet->deleteLater();
    ShowMainControls(true);
}

void CSheetHost::Place(const QRect &rect)
{
    if (m_sheet)
        m_sheet->setGeometry(rect);
}

void CSheetHost::ShowMainControls(bool show)
{
    for (QWidget *control : std::as_const(m_controls))
        control->setVisible(show);
}

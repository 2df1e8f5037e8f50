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

void CSheetHost::Show(SheetKind kind, const QRect &rect)
{
    if (m_sheet) {
        const bool sameKind = m_kind == kind;
        Close();
        if (sameKind)
            return;
    }
    CLmSheetDlg *sheet = m_provider ? m_provider->CreateSheet(kind, m_main) : nullptr;
    if (!sheet)
        return;
    m_sheet = sheet;
    m_kind = kind;
    // A child page of the window, not a window of its own.
    sheet->setParent(&m_main, Qt::Widget);
    connect(sheet, &CLmSheetDlg::MainNotified, &m_main, &CMainDlg::OnMainNotify);
    ShowMainControls(false);
    Place(rect);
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
    sheet->hide();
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

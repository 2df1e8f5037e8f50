#pragma once

#include "sheetprovider.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class CLmSheetDlg;
class QWidget;

// Hosts at most one sheet over the main window's working area. While one shows, the main
// controls beneath it are hidden; closing it shows them again.
class CSheetHost final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSheetHost)

public:
    explicit CSheetHost(CMainDlg &main);

    void SetProvider(CSheetProvider *provider) { m_provider = provider; }
    CSheetProvider *GetProvider() const { return m_provider; }
    void SetMainControls(const QList<QWidget *> &controls) { m_controls = controls; }

    // Shows a sheet of that kind in rect. The same kind again closes it; another kind replaces it.
    // Nothing is hosted when the sheet cannot be made.
    void Show(SheetKind kind, const QRect &rect);
    void Close();
    void Place(const QRect &rect);

    CLmSheetDlg *GetSheet() const;
    std::optional<SheetKind> GetKind() const;

private:
    void ShowMainControls(bool show);

    CMainDlg &m_main;
    CSheetProvider *m_provider = nullptr;
    QList<QWidget *> m_controls;
    QPointer<CLmSheetDlg> m_sheet;
    SheetKind m_kind = SheetKind::Measure;
};

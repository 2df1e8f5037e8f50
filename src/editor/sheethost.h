#pragma once

#include "plugins/sheetprovider.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class CLmSheetDlg;
class CMainDlg;
class QWidget;

// Hosts at most one sheet over the main window's working area. While one shows, the main
// controls beneath it are hidden; closing it shows them again. Sheets come from the providers
// added, asked in turn.
class CSheetHost final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSheetHost)

public:
    explicit CSheetHost(CMainDlg &main);

    void AddProvider(CSheetProvider *provider) { m_providers << provider; }
    void SetMainControls(const QList<QWidget *> &controls) { m_controls = controls; }

    // Shows a sheet of that kind in context.rect. The same kind again closes it; another kind
    // replaces it. Nothing is hosted when no provider makes the sheet.
    void Show(SheetKind kind, const SheetContext &context);
    void Close();
    void Place(const QRect &rect);

    CLmSheetDlg *GetSheet() const;
    std::optional<SheetKind> GetKind() const;
    // What the shown sheet confirmed, read from the provider that made it.
    std::optional<Measurement> GetMeasurement() const;
    QList<int> GetImageOrder() const;

private:
    void ShowMainControls(bool show);

    CMainDlg &m_main;
    QList<CSheetProvider *> m_providers;
    QList<QWidget *> m_controls;
    QPointer<CLmSheetDlg> m_sheet;
    CSheetProvider *m_maker = nullptr;
    SheetKind m_kind = SheetKind::Measure;
};

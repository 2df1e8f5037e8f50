/*
 * Turns the settings command into a calibration sheet that opens without blocking; its result
 * comes back later through the finished signal.
 */
#include "truesizecommands.h"

#include "editor/maindlg.h"
#include "sheetcardmeasuredlg.h"

CTrueSizeCommands::CTrueSizeCommands(CMainDlg &main, CMainCommands *others)
    : m_main(main)
    , m_others(others)
{ }

void CTrueSizeCommands::Run(MainCommand command)
{
    if (command == MainCommand::Settings)
        CalibrateScreen(m_main);
    else if (m_others)
        m_others->Run(command);
}

void CTrueSizeCommands::CalibrateScreen(CMainDlg &main)
{
    auto *sheet = new CSheetCardMeasureDlg(main.GetScreenScale(), &main);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // With main as context, the connection ends with the window. The sheet can still be read here,
    // as deletion on close is deferred.
    QObject::connect(sheet, &QDialog::finished, &main, [&main, sheet](int result) {
        if (result == CSheetCardMeasureDlg::kConfirmed)
            main.SetScreenScale(sheet->GetScale());
    });
    sheet->open();
}

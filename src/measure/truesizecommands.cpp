/*
 * Answers the settings command by opening the calibration sheet, and hands the other commands on.
 */
#include "truesizecommands.h"

#include "scale/screenscaleholder.h"
#include "sheetcardmeasuredlg.h"

CTrueSizeCommands::CTrueSizeCommands(QWidget &window, CScreenScaleHolder &holder, CMainCommands *others)
    : m_window(window)
    , m_holder(holder)
    , m_others(others)
{ }

void CTrueSizeCommands::Run(MainCommand command)
{
    if (command == MainCommand::Settings)
        CalibrateScreen(m_window, m_holder);
    else if (m_others)
        m_others->Run(command);
}

void CTrueSizeCommands::CalibrateScreen(QWidget &window, CScreenScaleHolder &holder)
{
    auto *sheet = new CSheetCardMeasureDlg(holder.GetScreenScale(), &window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet can still be read here, as its deletion waits for the event loop. The holder is
    // captured by reference, so it must outlive the sheet.
    QObject::connect(sheet, &QDialog::finished, &window, [&holder, sheet](int result) {
        if (result == CSheetCardMeasureDlg::kConfirmed)
            holder.SetScreenScale(sheet->GetScale());
    });
    sheet->open();
}

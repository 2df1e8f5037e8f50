/*
 * Lists the system's printers and preselects the default one.
 */
#include "printercombobox.h"

#include "printerdevice.h"

CPrinterComboBox::CPrinterComboBox(QWidget *parent)
    : QComboBox(parent)
{ }

void CPrinterComboBox::Fill()
{
    clear();
    addItems(PrinterDevice::Names());
    const int chosen = findText(PrinterDevice::DefaultName(), Qt::MatchFixedString);
    // Without a match the first printer stays chosen, as Qt selects the first entry added to an
    // empty list.
    if (chosen >= 0)
        setCurrentIndex(chosen);
}

QString CPrinterComboBox::GetPrinterName() const
{
    return currentIndex() >= 0 ? currentText() : QString();
}

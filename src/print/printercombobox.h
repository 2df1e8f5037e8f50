#pragma once

#include <QComboBox>

// The installed printers in the order the system lists them, with the system's default printer
// chosen (its name matched without regard to case).
class CPrinterComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPrinterComboBox)

public:
    explicit CPrinterComboBox(QWidget *parent = nullptr);

    void Fill();
    // The chosen printer's name; empty when there is none.
    QString GetPrinterName() const;
};

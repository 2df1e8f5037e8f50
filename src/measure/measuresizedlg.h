#pragma once

#include "scale/imagescale.h"
#include "scale/measuremarkers.h"
#include "skin/lmpopupdialog.h"

#include <QPixmap>

class CMeasureSizeArray;
class CObImgButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// Asks for the real length of the measured dimension and its unit, offering the lengths already
// entered since the main window opened. Closes with Accepted only for a number above 0.
class CMeasureSizeDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMeasureSizeDlg)

public:
    enum ControlId
    {
        kLengthId = 1026,
        kUnitId = 1088,
        kUsedLengthsId = 1036,
        kOkId = 1,
        kCancelId = 2,
    };
    static inline const QString kNotANumber = QStringLiteral("숫자를 입력하십시오.");

    explicit CMeasureSizeDlg(const CMeasureSizeArray &sizes, QWidget *parent = nullptr);

    void SetLength(double length, TrueSize::LengthUnit unit);
    // The title names the dimension measured.
    void SetOrientation(MeasureOrientation orientation);
    const QString &GetTitleText() const { return m_titleText; }

    double GetLength() const { return m_length; }
    TrueSize::LengthUnit GetUnit() const { return m_unit; }

    QLineEdit *GetLengthEdit() const { return m_edit; }
    QComboBox *GetUnitList() const { return m_units; }
    QListWidget *GetUsedLengths() const { return m_used; }
    CObImgButton *GetOkButton() const { return m_ok; }
    CObImgButton *GetCancelButton() const { return m_cancel; }

    // Enter confirms as OK does.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void DrawBackground(QPainter &painter) override;

private:
    // A line the seller chose: a click, or Enter on a line picked with the arrow keys.
    void TakeUsedLength(QListWidgetItem *item);

    const CMeasureSizeArray &m_sizes;
    QLineEdit *m_edit;
    QComboBox *m_units;
    QListWidget *m_used;
    CObImgButton *m_ok;
    CObImgButton *m_cancel;
    QString m_titleText;
    QPixmap m_mark;
    double m_length = 0;
    TrueSize::LengthUnit m_unit = TrueSize::LengthUnit::Millimetres;
};

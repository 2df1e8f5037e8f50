#pragma once

#include "scale/monitordescription.h"
#include "skin/lmpopupdialog.h"

class CObImgButton;
class QComboBox;
class QLabel;
class QLineEdit;

// Asks for the monitor's diagonal in whole inches, chosen from a list or typed, and turns it into
// the screen scale of that monitor in device pixels per millimetre. Ends with kConfirmed (read GetDiagonal and
// GetScale), kCancelled, or kByCard when the seller would rather calibrate with a card.
class CMonitorSetupDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMonitorSetupDlg)

public:
    enum ControlId
    {
        kChooseListId = 1099,
        kDiagonalListId = 1102,
        kTypeDiagonalId = 1100,
        kDiagonalEditId = 1026,
        kByCardId = 1115,
        kOkId = 1011,
        kCancelId = 1010,
    };
    enum Result
    {
        kConfirmed = 1,
        kCancelled = 2,
        kByCard = 3,
    };
    enum class InputMode
    {
        List,
        Typed,
    };

    // stored: the diagonal confirmed last time, or -1; monitor: the monitor being calibrated.
    CMonitorSetupDlg(int stored, const TrueSize::MonitorDescription &monitor, QWidget *parent = nullptr);

    InputMode GetInputMode() const { return m_mode; }
    int GetDiagonal() const { return m_diagonal; }
    double GetScale() const { return m_scale; }

    QComboBox *GetDiagonalList() const { return m_list; }
    QLineEdit *GetDiagonalEdit() const { return m_edit; }
    CObImgButton *GetButton(ControlId id) const;
    // The size the system reports for the monitor, as a hint beside the choice; hidden
    // when it reports none.
    QLabel *GetHint() const { return m_hint; }

    void reject() override { done(kCancelled); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CObImgButton *AddButton(ControlId id, PictureId picture, QPoint at);
    void SetInputMode(InputMode mode);
    void ShowReportedSize(QSizeF physicalMm);
    void OnOk();

    QSize m_monitorPixels;
    QComboBox *m_list;
    QLineEdit *m_edit;
    QLabel *m_hint;
    QList<CObImgButton *> m_buttons;
    InputMode m_mode = InputMode::List;
    int m_diagonal = 0;
    double m_scale = 0;
};

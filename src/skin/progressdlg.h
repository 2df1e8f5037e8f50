#pragma once

#include "skin/lmpopupdialog.h"

class CObImgButton;
class QLabel;
class QProgressBar;

// The small modal window of work under way: a line of text, a progress bar and Cancel. Cancel,
// Escape and the frame's close button call reject(); what the work is, and how it stops, is the
// derived window's.
class CProgressDlg : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CProgressDlg)

public:
    static constexpr int kCancelId = 1010;
    static constexpr int kProgressId = 1094;

    QProgressBar *GetProgressBar() const { return m_progress; }
    CObImgButton *GetCancelButton() const { return m_cancel; }
    QString GetText() const;

protected:
    CProgressDlg(const QString &text, QWidget *parent);

    void SetText(const QString &text);
    // The bar counts to total; a total beyond its range is shown in units of a power of two.
    void SetBarRange(qint64 total);
    qint64 GetBarTotal() const { return m_barTotal; }
    void SetBarPosition(qint64 current);

private:
    QLabel *m_text;
    QProgressBar *m_progress;
    CObImgButton *m_cancel;
    qint64 m_barTotal = 0;
    int m_barShift = 0;
};

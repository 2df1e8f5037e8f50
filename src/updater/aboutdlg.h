#pragma once

#include <QDialog>

// "ObUpdate 정보": the updater's name and version, closed with "확인".
class CAboutDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)

public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

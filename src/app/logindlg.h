#pragma once

#include "skin/lmpopupdialog.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class CObImgButton;

// Asks for the user ID and password on the login picture, with a box to remember them. OK closes
// the dialog only when both are filled in.
class CLoginDlg final : public CLmPopupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLoginDlg)

public:
    static constexpr int kUserIdEditId = 1037;
    static constexpr int kPasswordEditId = 1038;
    static constexpr int kRememberBoxId = 1096;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    explicit CLoginDlg(QWidget *parent = nullptr);

    void SetValues(const QString &userId, const QString &password, bool remember);
    QString GetUserId() const { return m_userId; }
    QString GetPassword() const { return m_password; }
    bool GetRemember() const { return m_remember; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnOk();

    QLineEdit *m_userIdEdit;
    QLineEdit *m_passwordEdit;
    QCheckBox *m_rememberBox;
    CObImgButton *m_ok;
    CObImgButton *m_cancel;
    QString m_userId;
    QString m_password;
    bool m_remember = false;
};

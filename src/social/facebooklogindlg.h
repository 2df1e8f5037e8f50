#pragma once

#include "social/facebookclient.h"

#include <QDialog>
#include <QString>

class QWebEngineProfile;
class QWebEngineView;

// Facebook's login page in a browser window of its own, run by the login program (the editor keeps
// the browser out of its own process, whose start it would slow down). Every page the browser finishes loading
// is looked at; once its address carries a code or an access token the dialog ends Accepted with
// them. Closed otherwise, it ends Rejected. The browser keeps nothing on disk: no cookie, cache or
// history outlives the dialog, so the token lives only in memory.
class CFacebookLoginDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFacebookLoginDlg)

public:
    static inline const QString kCaption = QStringLiteral("페이스북 로그인");

    explicit CFacebookLoginDlg(const QString &loginAddress, QWidget *parent = nullptr);
    ~CFacebookLoginDlg() override;

    const FacebookLogin &GetLogin() const { return m_login; }
    QWebEngineView *GetView() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OnLoadFinished();

    QString m_address;
    FacebookLogin m_login;
    bool m_started = false;
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
};

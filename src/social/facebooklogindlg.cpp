#include "social/facebooklogindlg.h"

#include "social/facebookloginpage.h"

#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The login page's window: 382 × 256 dialog units of the system's 8-point dialog font.
constexpr QSize kWindowSize(573, 416);

} // namespace

CFacebookLoginDlg::CFacebookLoginDlg(const QString &loginAddress, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_address(loginAddress)
    , m_profile(new QWebEngineProfile(this)) // without a storage name: off the record
    , m_view(new QWebEngineView(this))
{
    setWindowTitle(kCaption);
    resize(kWindowSize);
    m_view->setPage(new CFacebookLoginPage(m_profile, m_view));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &CFacebookLoginDlg::OnLoadFinished);
}

// The page must go before the profile it lives in.
CFacebookLoginDlg::~CFacebookLoginDlg()
{
    delete m_view;
}

void CFacebookLoginDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_view->load(QUrl(m_address));
    raise();
    activateWindow();
    m_view->setFocus();
}

void CFacebookLoginDlg::OnLoadFinished()
{
    if (!m_started)
        return;
    const FacebookLogin found = CFacebookClient::ReadLoginAddress(m_view->url().toString());
    if (!found.Found())
        return;
    m_login = found;
    accept();
}

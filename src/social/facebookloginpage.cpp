#include "social/facebookloginpage.h"

CFacebookLoginPage::CFacebookLoginPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{ }

void CFacebookLoginPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{ }

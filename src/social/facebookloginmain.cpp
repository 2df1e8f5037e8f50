// The Facebook login program: shows the login page given as its first argument (trusting, beside
// the system's store, the authority whose certificate file may follow) and, once the page returns
// a code or an access token, writes them to its standard output for the editor.

#include "service/curleasy.h"
#include "social/facebookclient.h"
#include "social/facebooklogindlg.h"
#include "social/facebookloginprocess.h"
#include "support/koreanfonts.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kBadArguments = 2;

} // namespace

int main(int argc, char *argv[])
{
    // The browser draws with a context shared with the program's windows; this must be set before
    // the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(
            stderr, "usage: %s <login page address> [CA file]\n", qUtf8Printable(CFacebookLoginProcess::kProgramName));
        return kBadArguments;
    }
    if (args.size() == 3)
        CurlEasy::SetExtraCaFile(args.at(2));
    KoreanFonts::installSubstitutes();
    CFacebookLoginDlg login(args.at(1));
    if (login.exec() != QDialog::Accepted)
        return CFacebookLoginProcess::kClosed;
    const QByteArray answer = CFacebookClient::LoginAnswer(login.GetLogin());
    std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout);
    std::fflush(stdout);
    return CFacebookLoginProcess::kLoggedIn;
}

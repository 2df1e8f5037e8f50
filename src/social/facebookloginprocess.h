#pragma once

#include "social/facebookclient.h"

#include <QString>

#include <optional>

class QWidget;

// Runs the Facebook login window in the login program, a process of its own: its embedded browser
// needs OpenGL context sharing set up before any window, which would cost the editor's every start
// a software renderer it rarely uses. The program gets the login page's address as its argument,
// then the extra authority's file when one is set (CurlEasy::SetExtraCaFile), and answers on its
// standard output (see CFacebookClient::LoginAnswer); it ends with kLoggedIn when
// the page returned a code or a token and with kClosed when the seller closed the window. While it
// runs, the editor keeps painting but takes no input, as under a modal window.
class CFacebookLoginProcess final
{
public:
    static constexpr int kLoggedIn = 0;
    static constexpr int kClosed = 1;
    static inline const QString kProgramName = QStringLiteral("LmFacebookLogin");
    // %1: the login program's path.
    static inline const QString kCannotStartText
        = QStringLiteral("페이스북 로그인 창을 열 수 없습니다.\n로그인 프로그램을 시작하지 못했습니다: %1");
    static inline const QString kEndedAbnormallyText
        = QStringLiteral("페이스북 로그인 창이 비정상적으로 종료되었습니다.\n다시 시도해 주세요.");

    // program: the login program; parent shows the failures.
    CFacebookLoginProcess(QWidget *parent, QString program = DefaultProgram());

    // The login program beside the running program.
    static QString DefaultProgram();

    // The login the page returned; nothing when the seller closed the window or the program failed,
    // which the seller is then told.
    std::optional<FacebookLogin> Run(const QString &loginAddress) const;

private:
    QWidget *m_parent;
    QString m_program;
};

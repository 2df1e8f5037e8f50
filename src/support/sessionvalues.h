#pragma once

#include <QString>

// What one run of the editor knows about where it lives and who is working: the folders are set at
// start, the service host from the program's INI file, the rest by the login.
struct SessionValues
{
    QString programFolder; // the folder of the running program, without a trailing separator
    QString workFolder; // __temp__ in this editor's own session folder
    QString downloadFolder; // workFolder/__down__
    QString serviceHost; // host[:port][/prefix], no scheme
    QString userId;
    QString password;
    QString pnsCd; // the user code the service gave at login
    QString loginKey; // stands for the password on later calls
};

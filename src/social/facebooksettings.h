#pragma once

#include <QString>

// Where and as whom the editor talks to Facebook. The base addresses carry their scheme and no
// trailing "/", so that tests can point them at a server on this computer.
struct FacebookSettings
{
    QString appId; // the application's id with Facebook; empty when this build has none
    QString loginSuccessPage; // where the login page sends the browser back with the token
    QString webBase; // the login and share pages, e.g. "https://www.facebook.com"
    QString graphBase; // the feed post
    QString lookupBase; // the user lookup
    QString caption; // the maker's web address, shown under every post

    // The values this build was made with.
    static FacebookSettings BuiltIn();
    // The built-in values, each overridden by its key in the section "Facebook" of the INI file
    // (AppId, LoginSuccessPage, WebBase, GraphBase, LookupBase, Caption) when the file has it.
    static FacebookSettings Read(const QString &iniPath);

    bool operator==(const FacebookSettings &) const = default;
};

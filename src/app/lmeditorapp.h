#pragma once

#include "support/sessionvalues.h"

// The editor from start to end: prepares the program folder, puts a delivered updater in place,
// reads the service host, checks the published version, logs the user in and runs the main window
// until it closes. Command-line arguments are not looked at (the updater passes "-update"), and
// several editors may run side by side on the same folders and settings.
class CLmEditorApp final
{
public:
    // Where the editor lives and what its build fixed; tests give their own.
    struct Setup
    {
        QString programFolder;
        QString versionFileUrl;
        QString version;
        QString defaultServiceHost;
    };
    // The running program's folder and the build settings.
    static Setup BuiltIn();

    explicit CLmEditorApp(const Setup &setup);
    CLmEditorApp(const CLmEditorApp &) = delete;
    CLmEditorApp &operator=(const CLmEditorApp &) = delete;

    // Runs the start routine and the main window; the exit code: 0 when the main window ran or the
    // updater took over, 1 when the editor ended before its main window.
    int Run();

    const SessionValues &Session() const { return m_session; }

private:
    void PrepareFolders();
    void ReadServiceHost();
    bool StartImaging();
    void RunMainWindow();

    Setup m_setup;
    SessionValues m_session;
};

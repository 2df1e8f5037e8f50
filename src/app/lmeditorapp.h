#pragma once

#include "support/editorsession.h"
#include "support/sessionvalues.h"

#include <QString>

class CRecoveryJournal;
class QWidget;

// Told when the editor cannot make its session folder and ends; %1 is the folder it was to be made in.
inline const QString kNoSessionFolderText
    = QStringLiteral("작업 폴더를 만들 수 없습니다.\n%1\n폴더에 쓸 수 있는지, 디스크 공간이 남았는지 확인해 주세요.");

// The editor from start to end: settles what an earlier update left in the program folder (and,
// when that put back a placing a kill cut short, hands over to the editor now in the folder, which
// this running one may not be), makes its own session folder, puts a delivered updater in place,
// reads the service host, checks the published version, logs the user in and runs the main window
// until it closes. Command-line arguments are not looked at (the updater passes "-update"), and
// several editors may run side by side on the same program folder and settings, each with a
// session folder of its own.
class CLmEditorApp final
{
public:
    // %1: where the unreadable settings file was kept.
    static inline const QString kSettingsSetAsideText = QStringLiteral(
        "설정 파일을 읽을 수 없어 따로 보관했습니다.\n%1\n저장된 로그인 정보와 화면 크기 설정을 다시 입력해 주세요.");
    // %1: what could not be written.
    static inline const QString kJournalNotWrittenText = QStringLiteral(
        "저장하지 않은 작업을 복구용으로 기록하지 못했습니다.\n%1\n프로그램이 비정상으로 끝나면 마지막 저장 이후의 "
        "작업을 되살릴 수 없습니다. 자주 저장해 주세요.");
    static inline const QString kNoJpegText = QStringLiteral(
        "이 시스템에서는 JPEG 사진을 읽고 쓸 수 없어 프로그램을 시작할 수 없습니다.\nQt의 JPEG 모듈을 설치해 주세요.");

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
    bool HandOverToTheEditorInTheFolder() const;
    bool PrepareFolders();
    void ReadServiceHost();
    bool StartImaging();
    void RunMainWindow();
    static void KeepSellerToldOfJournal(CRecoveryJournal &journal, QWidget &window);

    Setup m_setup;
    SessionValues m_session;
    CEditorSession m_folders; // the work folders of this editor alone, removed when it ends
};

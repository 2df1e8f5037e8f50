#pragma once

#include <QString>

// The files and folders of an installed program folder, by name. The editor and the updater both
// find each other here, so the names live in one place.
namespace ProgramFiles {

#ifdef Q_OS_WIN
inline constexpr const char *kExecutableSuffix = ".exe";
#else
inline constexpr const char *kExecutableSuffix = "";
#endif

inline QString Executable(const char *name)
{
    return QString::fromLatin1(name) + QString::fromLatin1(kExecutableSuffix);
}

inline QString Editor()
{
    return Executable("LmEditor");
}
inline QString Updater()
{
    return Executable("LmUpdate");
}
// A new updater delivered by an update; the editor's next start moves it over the running one's name.
inline QString WaitingUpdater()
{
    return Executable("LmUpdate_new");
}

inline constexpr const char *kEditorIni = "LmEditor.ini";
// The update archive as the updater downloads it, and the folder it unpacks it into before the
// files take their places.
inline constexpr const char *kUpdateArchive = "__Update.zip__";
inline constexpr const char *kUpdateStaging = "__update__";
// Held by whoever changes the program folder for an update, so that no two do at once.
inline constexpr const char *kUpdateLock = "__update__.lock";
// The work folder and the download folder inside it. They lie in each editor's session folder;
// editors of old made them in the program folder, so a release leaves them out of its archive.
inline constexpr const char *kWorkFolder = "__temp__";
inline constexpr const char *kDownloadFolder = "__down__";

} // namespace ProgramFiles

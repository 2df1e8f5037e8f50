# Runs during cmake --install (component "desktop"): writes the desktop entry and the launcher for
# the program folder being installed and puts them, with the icons, into the user's data and bin
# folders (XDG_DATA_HOME or ~/.local/share, and ~/.local/bin), or below LUMETRA_DESKTOP_PREFIX.

if(LUMETRA_DESKTOP_PREFIX)
    set(data_home "${LUMETRA_DESKTOP_PREFIX}/share")
    set(bin_home "${LUMETRA_DESKTOP_PREFIX}/bin")
else()
    if(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
        set(data_home "$ENV{XDG_DATA_HOME}")
    else()
        set(data_home "$ENV{HOME}/.local/share")
    endif()
    set(bin_home "$ENV{HOME}/.local/bin")
endif()

set(LUMETRA_PROGRAM_FOLDER "${CMAKE_INSTALL_PREFIX}")
configure_file("${LUMETRA_DESKTOP_SOURCE}/desktop/lumetra.desktop.in" "${LUMETRA_DESKTOP_WORK}/lumetra.desktop" @ONLY)
configure_file("${LUMETRA_DESKTOP_SOURCE}/desktop/lumetra.in" "${LUMETRA_DESKTOP_WORK}/lumetra" @ONLY)

file(INSTALL "${LUMETRA_DESKTOP_WORK}/lumetra.desktop" DESTINATION "${data_home}/applications")
file(INSTALL "${LUMETRA_DESKTOP_SOURCE}/icons/hicolor" DESTINATION "${data_home}/icons")
file(INSTALL "${LUMETRA_DESKTOP_WORK}/lumetra" DESTINATION "${bin_home}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
message(STATUS "Lumetra is in ${LUMETRA_PROGRAM_FOLDER}; start it with \"lumetra\" (${bin_home}) "
    "or from the applications menu")

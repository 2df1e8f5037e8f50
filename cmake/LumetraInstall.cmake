# cmake --install: the programs go into one self-contained program folder that the seller may
# write into (the updater unpacks updates over it), by default ~/.local/opt/lumetra; the desktop
# entry, the icons and the "lumetra" launcher go where the desktop and the shell look for them.
#
# Components: "program" is the program folder alone (the release tool packs it); "desktop" is the
# desktop entry, icons and launcher.

# CMake's own default (/usr/local) is replaced once, also in a build folder configured before
# this rule existed; a prefix chosen with -DCMAKE_INSTALL_PREFIX or cmake --install --prefix wins.
if(NOT LUMETRA_INSTALL_PREFIX_CHOSEN)
    if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
        set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local/opt/lumetra" CACHE PATH
            "The program folder Lumetra is installed into (the updater writes into it)" FORCE)
    endif()
    set(LUMETRA_INSTALL_PREFIX_CHOSEN ON CACHE INTERNAL "")
endif()
set(LUMETRA_DESKTOP_PREFIX "" CACHE PATH
    "Where share/applications, share/icons and bin/lumetra go; empty = the installing user's ~/.local")

install(TARGETS LmEditor LmFacebookLogin LmUpdate RUNTIME DESTINATION . COMPONENT program)

# The desktop files name the program folder, which is known only when installing
# (cmake --install --prefix may choose another), so they are written then.
install(CODE "
    set(LUMETRA_DESKTOP_PREFIX \"${LUMETRA_DESKTOP_PREFIX}\")
    set(LUMETRA_DESKTOP_SOURCE \"${PROJECT_SOURCE_DIR}/resources\")
    set(LUMETRA_DESKTOP_WORK \"${PROJECT_BINARY_DIR}/desktop-install\")
    " COMPONENT desktop)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktop.cmake COMPONENT desktop)

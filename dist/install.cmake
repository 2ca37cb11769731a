# What `cmake --install` puts where, in the standard directories: the game in
# games/, its manual page, its menu entry with the icons drawn from the game's
# own picture, its AppStream entry, the README and the licence.
include(GNUInstallDirs)

set(ZIRBELOT_GAMES_DIR "games" CACHE STRING "Where the game's binary goes, below the prefix")
set(ZIRBELOT_DESKTOP_ID "io.github.zirbelot.Zirbelot" CACHE STRING "The reverse-DNS name of the menu entry and the AppStream entry")
set(ZIRBELOT_HOMEPAGE "https://zirbelot.example.org/" CACHE STRING "The project's home page")
set(ZIRBELOT_SCREENSHOT_URL "${ZIRBELOT_HOMEPAGE}docs/pictures/round9.png" CACHE STRING "The screenshot of the AppStream entry")

set(dist "${CMAKE_CURRENT_LIST_DIR}")
set(generated "${CMAKE_BINARY_DIR}/dist")
configure_file("${dist}/zirbelot.6.in" "${generated}/zirbelot.6" @ONLY)
configure_file("${dist}/zirbelot.desktop.in" "${generated}/${ZIRBELOT_DESKTOP_ID}.desktop" @ONLY)
configure_file("${dist}/zirbelot.metainfo.xml.in" "${generated}/${ZIRBELOT_DESKTOP_ID}.metainfo.xml" @ONLY)

install(TARGETS zirbelot RUNTIME DESTINATION "${ZIRBELOT_GAMES_DIR}")
install(FILES "${generated}/zirbelot.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${generated}/${ZIRBELOT_DESKTOP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${generated}/${ZIRBELOT_DESKTOP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/icon ${CMAKE_BINARY_DIR}/tools/icon)
install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")

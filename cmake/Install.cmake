# Where an installed game lives, as Debian lays games out: the program in <prefix>/games, its design data
# in <prefix>/share/games/swirl (the program looks there, relative to itself), and the desktop's files
# (icon, menu entry, software-centre data, manual page) where the desktop looks for them.
set(SWIRL_APP_ID org.swirlgame.Swirl)
set(SWIRL_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# The icon at every size of the hicolor theme, painted at build time by the game's sprite painter.
add_executable(swirl_paint_icon tools/icon/PaintIcon.cpp)
target_link_libraries(swirl_paint_icon PRIVATE swirl_content swirl_warnings)
set(SWIRL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${SWIRL_ICON_DIR}/256x256/apps/swirl.png
  COMMAND swirl_paint_icon ${SWIRL_ICON_DIR}
  DEPENDS swirl_paint_icon
  COMMENT "Painting the game's icon")

# The manual page from the program's own --help, compressed as Debian ships manual pages.
set(SWIRL_MAN_PAGE ${CMAKE_BINARY_DIR}/man/swirl.6)
add_custom_command(
  OUTPUT ${SWIRL_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -DSWIRL_BINARY=$<TARGET_FILE:swirl> -DOUTPUT=${SWIRL_MAN_PAGE}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND gzip -9nf ${SWIRL_MAN_PAGE}
  DEPENDS swirl ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the swirl(6) manual page")
add_custom_target(swirl_desktop_files ALL DEPENDS ${SWIRL_ICON_DIR}/256x256/apps/swirl.png ${SWIRL_MAN_PAGE}.gz)

configure_file(${SWIRL_PACKAGING_DIR}/${SWIRL_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${SWIRL_APP_ID}.metainfo.xml
               @ONLY)

install(TARGETS swirl RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/games/swirl)
install(DIRECTORY ${SWIRL_ICON_DIR}/ DESTINATION share/icons/hicolor)
install(FILES ${SWIRL_PACKAGING_DIR}/swirl.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${SWIRL_PACKAGING_DIR}/swirl.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/${SWIRL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${SWIRL_MAN_PAGE}.gz DESTINATION share/man/man6)

# Packaging takes the tree as built: tools/package builds first, and the package test must not start a
# second, serial build of everything under the tests running beside it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The Debian package: what the program links, as dpkg-shlibdeps finds it, is what it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME swirl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Swirl developers <swirl@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: steer a black hole through walls that break apart")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Swirl is a single-player 3D arcade game. The player steers a character carrying a black-hole suction\n\
field along a course; walls break into parts that swirl into the hole, pay coins, grow it and drain\n\
its energy. Between levels, coins buy upgrades, hats and skins.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# OpenGL ES is loaded by libepoxy when the window opens, so dpkg-shlibdeps can't see it; the Chinese
# texts need a font that has them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgles2, libegl1, fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)

# What `cmake --install` puts in place, laid out as Debian's games are, and the Debian package
# CPack makes of the same tree (`cpack -G DEB` in the build directory).
include(GNUInstallDirs)

set(FAIRWAY_APP_ID "com.endlessfairway.game")
set(FAIRWAY_HOMEPAGE "https://endless-fairway.example/" CACHE STRING "The game's web page, for the AppStream entry")

# The icon's PNGs, drawn by the game's own code at each size the hicolor theme knows.
add_executable(make_icons tools/make_icons/main.cpp)
target_link_libraries(make_icons PRIVATE fairway_core)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons/512x512/apps/${FAIRWAY_APP_ID}.png
  COMMAND make_icons ${CMAKE_BINARY_DIR}/icons ${FAIRWAY_APP_ID}
  DEPENDS make_icons
  COMMENT "Drawing the icon")
add_custom_target(icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icons/512x512/apps/${FAIRWAY_APP_ID}.png)

configure_file(data/${FAIRWAY_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${FAIRWAY_APP_ID}.metainfo.xml @ONLY)

install(TARGETS fairway RUNTIME DESTINATION games)
install(FILES data/${FAIRWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${FAIRWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${FAIRWAY_APP_ID}.svg)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Compressed as Debian keeps its manual pages; -n leaves out the time, so builds are alike.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fairway.6.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/fairway.6 > ${CMAKE_BINARY_DIR}/fairway.6.gz
  DEPENDS data/fairway.6)
add_custom_target(man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/fairway.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/fairway.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/endless-fairway RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME endless-fairway)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "golf over hills that never end")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 2D golf game: drag back from the ball and release to shoot it into the hole. The hills are generated without end, each hole has its own wind, and every hole sunk earns three more strokes.")
set(CPACK_PACKAGE_CONTACT "The Endless Fairway developers <support@endless-fairway.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FAIRWAY_HOMEPAGE})
# The shared libraries' packages come from dpkg-shlibdeps; SDL_mixer, loaded when the sound
# opens, and the fonts, found through fontconfig, are named by no library and so are added here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-dejavu-core")
include(CPack)

# Installing the game as a desktop game, and its Debian package.
#
#   cmake --install build/dev --prefix /tmp/nl     # or: cd build/dev && cpack -G DEB
#
# <prefix>/bin/nightlight finds its assets in <prefix>/share/nightlight/ (app/install_layout.h):
#   share/nightlight/assets/     the source assets/ folder (scenes, resources, the icon)
#   share/nightlight/generated/  what the build-time tools made (voices, music, effects, scenes)
# plus the desktop entry and the icons the desktop shows, drawn from assets/nightlight-icon.svg.
include(GNUInstallDirs)

set(NIGHTLIGHT_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/nightlight-icon.svg)
set(NIGHTLIGHT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(NIGHTLIGHT_SHARE ${CMAKE_INSTALL_DATADIR}/nightlight)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_icons)
foreach(size ${NIGHTLIGHT_ICON_SIZES})
  set(_png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/nightlight.png)
  add_custom_command(OUTPUT ${_png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${NIGHTLIGHT_ICON_SVG}
                     DEPENDS ${NIGHTLIGHT_ICON_SVG}
                     COMMENT "Drawing the ${size} px icon" VERBATIM)
  list(APPEND _icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(nightlight_icons ALL DEPENDS ${_icons})
install(FILES ${NIGHTLIGHT_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME nightlight.svg)

install(TARGETS nightlight RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${NIGHTLIGHT_SHARE}/assets)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated-assets/ DESTINATION ${NIGHTLIGHT_SHARE}/generated)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/nightlight.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The Debian package. The engine opens SDL, its fonts and pictures, librsvg and libcurl on first
# use (engine/lazy/), so dpkg-shlibdeps cannot see them: they are named here, with the fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nightlight)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Nightlight")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bedtime game for small children")
set(CPACK_PACKAGE_DESCRIPTION "Tap your way through a house at night and put every family to \
bed: ten rooms, calm music and spoken good nights in seven languages. Made for small children.")
set(CPACK_PACKAGE_CONTACT "Nightlight developers <nightlight@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dev tree is a debug build: the package carries the program without its debug symbols.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, librsvg2-2, libcairo2, libglib2.0-0, libfribidi0, libharfbuzz0b, libcurl4, libssl3, fonts-noto-core, fonts-noto-cjk")
include(CPack)

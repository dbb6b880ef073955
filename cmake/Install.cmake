# What `cmake --install` puts under the prefix, and the Debian package made of it (`cpack -G DEB`, which
# `./tw package` runs): the game, its content, the menu entry, the icons, the AppStream metadata and the
# manual page. The game finds its content at ../share/twinspot/content from its own folder, so any
# prefix works; the player's data goes to the XDG data folder.
include(GNUInstallDirs)

set(TWINSPOT_ID io.twinspot.Twinspot)
set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_gen ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_pkg}/${TWINSPOT_ID}.metainfo.xml ${_gen}/${TWINSPOT_ID}.metainfo.xml @ONLY)
configure_file(${_pkg}/twinspot.6 ${_gen}/twinspot.6 @ONLY)
configure_file(${_pkg}/changelog ${_gen}/changelog @ONLY)
# Debian wants its changelog and manual pages compressed, without a time stamp in the archive.
add_custom_command(OUTPUT ${_gen}/changelog.gz ${_gen}/twinspot.6.gz
    COMMAND gzip -9nkf ${_gen}/changelog ${_gen}/twinspot.6
    DEPENDS ${_gen}/changelog ${_gen}/twinspot.6 VERBATIM)
add_custom_target(twinspot_packaging_docs ALL DEPENDS ${_gen}/changelog.gz ${_gen}/twinspot.6.gz)

# Debian keeps games in /usr/games (on the PATH); ../share/twinspot/content is the same from there.
set(TWINSPOT_INSTALL_BINDIR games CACHE STRING "Where the game's program is installed, below the prefix")
install(TARGETS twinspot RUNTIME DESTINATION ${TWINSPOT_INSTALL_BINDIR})
install(DIRECTORY ${TWINSPOT_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/twinspot/content
        PATTERN generated.stamp EXCLUDE)
install(FILES ${_pkg}/${TWINSPOT_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_gen}/${TWINSPOT_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TWINSPOT_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/twinspot.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${_gen}/twinspot.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_pkg}/copyright ${_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twinspot)
set(CPACK_PACKAGE_VENDOR "The Twinspot developers")
set(CPACK_PACKAGE_CONTACT "The Twinspot developers <developers@twinspot.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find-the-differences game racing bots")
set(CPACK_PACKAGE_DESCRIPTION "Two nearly identical pictures stand side by side: tap the places where
they differ before your opponents do. Matches of several rounds against bots,
a map of levels, boosters, daily rewards and a tournament.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://twinspot.io)
# The libraries the game links (found by dpkg-shlibdeps), and the font every text is drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Packaging is quicker than compressing well: the pictures are JPEG already.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)

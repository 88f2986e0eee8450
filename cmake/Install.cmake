# `cmake --install` lays the game out as the desktop expects it, and `cpack` makes the Debian package of the same
# install. The program goes to PREFIX/bin; its data, the baked pictures and sounds together with the files the game
# reads in place (templates, texts, levels, configuration) and its fonts, to PREFIX/share/loftbook, where the game
# looks for it beside its own folder first (engine/core/DataFolders.h); the desktop entry, the icon theme's sizes and
# the AppStream description go where the desktop looks for them. Saves stay in the player's data folder.

set(LOFTBOOK_APP_ID invalid.loftbook.LoftBook)
set(LOFTBOOK_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/loftbook)
set(LOFTBOOK_INSTALL_DOC ${CMAKE_INSTALL_DATADIR}/doc/loftbook)

install(TARGETS loftbook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The sources' own files first, leaving out what only the baker reads (drawings, atlas folders, sound recipes and
# the parts drawings include); then the baker's output, without its bookkeeping.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${LOFTBOOK_INSTALL_DATA}/assets
  PATTERN "*.svg" EXCLUDE
  PATTERN "*.atlas" EXCLUDE
  PATTERN "*.abc" EXCLUDE
  PATTERN "*.sox" EXCLUDE
  PATTERN "_*" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${LOFTBOOK_INSTALL_DATA}/assets
  PATTERN ".*" EXCLUDE)

set(LOFTBOOK_FONT_PACKAGES nunito/900Black/Nunito_900Black poetsen-one/400Regular/PoetsenOne_400Regular
    itim/400Regular/Itim_400Regular)
foreach(font ${LOFTBOOK_FONT_PACKAGES})
  install(FILES ${CMAKE_SOURCE_DIR}/node_modules/@expo-google-fonts/${font}.ttf DESTINATION ${LOFTBOOK_INSTALL_DATA}/fonts)
  string(REGEX REPLACE "/.*" "" family ${font})
  install(FILES ${CMAKE_SOURCE_DIR}/node_modules/@expo-google-fonts/${family}/LICENSE_FONT
    DESTINATION ${LOFTBOOK_INSTALL_DOC}/fonts RENAME ${family}-OFL.txt)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${LOFTBOOK_INSTALL_DOC})

install(FILES ${CMAKE_SOURCE_DIR}/dist/${LOFTBOOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
string(TIMESTAMP LOFTBOOK_RELEASE_DATE "%Y-%m-%d" UTC)  # follows SOURCE_DATE_EPOCH when it is set
configure_file(${CMAKE_SOURCE_DIR}/dist/${LOFTBOOK_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/dist/${LOFTBOOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${LOFTBOOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon at every size of the icon theme, drawn by the tool from dist/icon.svg and the parts it includes.
set(LOFTBOOK_ICON_STAMP ${CMAKE_BINARY_DIR}/icons/.stamp)
add_custom_command(OUTPUT ${LOFTBOOK_ICON_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:loftbook-dev> icons --out ${CMAKE_BINARY_DIR}/icons/hicolor --name ${LOFTBOOK_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${LOFTBOOK_ICON_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/icon.svg ${CMAKE_SOURCE_DIR}/assets/GameScene/Elements.atlas/_piece.svg
          ${CMAKE_SOURCE_DIR}/assets/ui/Kit.atlas/Kit-Sparkle.svg loftbook-dev
  COMMENT "Drawing the icon")
add_custom_target(icons ALL DEPENDS ${LOFTBOOK_ICON_STAMP})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons PATTERN ".*" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loftbook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual puzzle game: match tiles, renovate rooms, follow the story")
set(CPACK_PACKAGE_DESCRIPTION "Swap pieces on the board to match three or more and clear each level's goals, then
spend the stars on renovating the rooms of a snowed-in lodge as its story unfolds. With a merge board, live events
and challenges, in eighteen languages. Purchases and advertising are simulated: no money moves.")
set(CPACK_PACKAGE_CONTACT "The LoftBook team <support@loftbook.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://loftbook.invalid/)
# The libraries the program links, as dpkg-shlibdeps finds them; then what it opens without linking: EGL, which
# SDL loads when it opens the window, the graphics driver behind it, and the system's faces for the scripts the
# game's own fonts do not cover.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri, fonts-noto-core, fonts-noto-cjk")
include(CPack)

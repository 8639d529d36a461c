# The game as a desktop program: installed where Debian places games, with a menu entry and the
# opponent's icon, AppStream metainfo and man pages, and packaged for Debian through CPack.
include(GNUInstallDirs)

set(MOJITSUNAGI_INSTALL_GAMESDIR "games" CACHE STRING
    "Folder under the prefix for the game and its launcher (Debian keeps games in /usr/games)")
set(MOJITSUNAGI_HOMEPAGE "https://github.com/mojitsunagi/mojitsunagi" CACHE STRING "The project's home page")
set(MOJITSUNAGI_SCREENSHOT_URL "https://raw.githubusercontent.com/mojitsunagi/mojitsunagi/main/docs/play-screen.png"
    CACHE STRING "Address of the README's screenshot, for the metainfo")
set(MOJITSUNAGI_MAINTAINER "Mojitsunagi developers <mojitsunagi@users.noreply.github.com>" CACHE STRING
    "The Debian package's maintainer")

set(DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(DATA_OUT ${CMAKE_BINARY_DIR}/data)
set(APP_ID io.github.mojitsunagi)

# The desktop entry names the launcher by its installed path; this copy, for the validation test,
# uses the configured prefix, and the installed one is written again for the prefix it lands in.
set(MOJITSUNAGI_LAUNCHER_PATH ${CMAKE_INSTALL_PREFIX}/${MOJITSUNAGI_INSTALL_GAMESDIR}/mojitsunagi-launch)
configure_file(${DATA_DIR}/${APP_ID}.desktop.in ${DATA_OUT}/${APP_ID}.desktop @ONLY)
configure_file(${DATA_DIR}/${APP_ID}.metainfo.xml.in ${DATA_OUT}/${APP_ID}.metainfo.xml @ONLY)

# Man pages, compressed as Debian ships them.
set(MAN_PAGES mojitsunagi.6 mojitsunagi-dic.1)
set(MAN_OUTPUTS)
foreach(language en ja)
  set(source_dir ${DATA_DIR}/man)
  set(out_dir ${DATA_OUT}/man)
  if(language STREQUAL "ja")
    set(source_dir ${DATA_DIR}/man/ja)
    set(out_dir ${DATA_OUT}/man/ja)
  endif()
  foreach(page ${MAN_PAGES})
    add_custom_command(
      OUTPUT ${out_dir}/${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND gzip -9n -c ${source_dir}/${page} > ${out_dir}/${page}.gz
      DEPENDS ${source_dir}/${page}
      COMMENT "Compressing ${language} man page ${page}")
    list(APPEND MAN_OUTPUTS ${out_dir}/${page}.gz)
  endforeach()
  # The launcher is documented on the game's page.
  file(MAKE_DIRECTORY ${out_dir})
  file(CREATE_LINK mojitsunagi.6.gz ${out_dir}/mojitsunagi-launch.6.gz SYMBOLIC)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${MAN_OUTPUTS})

set(GAMES_DIR ${MOJITSUNAGI_INSTALL_GAMESDIR})
install(TARGETS mojitsunagi DESTINATION ${GAMES_DIR})
install(PROGRAMS ${DATA_DIR}/mojitsunagi-launch DESTINATION ${GAMES_DIR})
# Policy 11.11: a games package keeps all its programs in the games folder.
install(TARGETS mojitsunagi-dic DESTINATION ${GAMES_DIR})
install(CODE "
  set(MOJITSUNAGI_LAUNCHER_PATH \"\${CMAKE_INSTALL_PREFIX}/${GAMES_DIR}/mojitsunagi-launch\")
  configure_file(\"${DATA_DIR}/${APP_ID}.desktop.in\" \"${DATA_OUT}/installed/${APP_ID}.desktop\" @ONLY)
  file(INSTALL \"${DATA_OUT}/installed/${APP_ID}.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
install(FILES ${DATA_OUT}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/${size}x${size}/apps/mojitsunagi.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(language en ja)
  set(out_dir ${DATA_OUT}/man)
  set(man_dir ${CMAKE_INSTALL_MANDIR})
  if(language STREQUAL "ja")
    set(out_dir ${DATA_OUT}/man/ja)
    set(man_dir ${CMAKE_INSTALL_MANDIR}/ja)
  endif()
  install(FILES ${out_dir}/mojitsunagi.6.gz ${out_dir}/mojitsunagi-launch.6.gz DESTINATION ${man_dir}/man6)
  install(FILES ${out_dir}/mojitsunagi-dic.1.gz DESTINATION ${man_dir}/man1)
endforeach()

# Debian's documentation files: the copyright (with the licence), the changelog and the players'
# READMEs in English and Japanese, compressed as Debian compresses documents.
set(DOC_OUTPUTS)
foreach(document ${DATA_DIR}/debian/changelog ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/README.ja.md)
  get_filename_component(name ${document} NAME)
  add_custom_command(
    OUTPUT ${DATA_OUT}/${name}.gz
    COMMAND gzip -9n -c ${document} > ${DATA_OUT}/${name}.gz
    DEPENDS ${document}
    COMMENT "Compressing ${name}")
  list(APPEND DOC_OUTPUTS ${DATA_OUT}/${name}.gz)
endforeach()
add_custom_target(documents ALL DEPENDS ${DOC_OUTPUTS})
install(FILES ${DATA_DIR}/debian/copyright ${DOC_OUTPUTS} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack --config build/<preset>/CPackConfig.cmake`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mojitsunagi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kanji compound shiritori against a computer that learns")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "You and the computer take turns with kanji compounds (jukugo), each written
in kanji with its reading in hiragana; every compound must begin with the
last kanji of the one before it. The computer learns every compound it did
not know, and when it has no answer it concedes and asks to be taught one.

The game shows a 640x400 16-colour screen in a window that fills any
display, is played with the mouse and takes compounds through the desktop's
input method. Its dictionaries are Shift-JIS text files in the player's data
folder. The utility mojitsunagi-dic lists, checks, imports and merges them.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MOJITSUNAGI_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOJITSUNAGI_HOMEPAGE})
# The shared libraries as linked (SDL2, libpng, the C++ run time) through dpkg-shlibdeps; the
# font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "unifont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity | kdialog, skkdic, edict")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

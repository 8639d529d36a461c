# The Windows programs' resources: the icon, the version and the manifest.
enable_language(RC)

# The game is a GUI program: started from the Start menu it opens no console beside its window;
# started from a console it takes that one (platform/desktop/desktop_start.h).
set_target_properties(mojitsunagi PROPERTIES WIN32_EXECUTABLE TRUE)

# What the Windows programs need beside them: the glyphs, a data file of their own under their
# own licence, taken from Debian's unifont package at build time.
set(WINDOWS_FONT_FILE ${CMAKE_BINARY_DIR}/unifont_jp.hex)
add_custom_command(
  OUTPUT ${WINDOWS_FONT_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${MOJITSUNAGI_FONT_FILE} ${WINDOWS_FONT_FILE}
  DEPENDS ${MOJITSUNAGI_FONT_FILE}
  COMMENT "Taking the glyphs from Debian's unifont")
add_custom_target(windows_font ALL DEPENDS ${WINDOWS_FONT_FILE})

# The icon of 16 to 256 pixels, from the same rendering as the desktop's icons on Linux.
set(WINDOWS_ICON ${CMAKE_BINARY_DIR}/mojitsunagi.ico)
add_custom_command(
  OUTPUT ${WINDOWS_ICON}
  COMMAND convert ${ICON_FILES} ${WINDOWS_ICON}
  DEPENDS icons ${ICON_FILES}
  COMMENT "Gathering the opponent's icons into one .ico")
configure_file(${CMAKE_SOURCE_DIR}/windows/mojitsunagi.rc.in ${CMAKE_BINARY_DIR}/mojitsunagi.rc @ONLY)
target_sources(mojitsunagi PRIVATE ${CMAKE_BINARY_DIR}/mojitsunagi.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/mojitsunagi.rc PROPERTIES OBJECT_DEPENDS
                            "${WINDOWS_ICON};${CMAKE_SOURCE_DIR}/windows/mojitsunagi.manifest")

# The portable zip: the program stripped, the glyphs with their licence (GNU GPL 2 or later, as
# Debian's unifont package gives it), the game's licence and its READMEs. Unpacked anywhere, the
# game plays in the folder it is started in.
set(WINDOWS_PACKAGE_NAME mojitsunagi-${PROJECT_VERSION}-windows-x64)
set(WINDOWS_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package/${WINDOWS_PACKAGE_NAME})
set(WINDOWS_ZIP ${CMAKE_BINARY_DIR}/package/${WINDOWS_PACKAGE_NAME}.zip)
add_custom_command(
  OUTPUT ${WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WINDOWS_PACKAGE_DIR} ${WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WINDOWS_PACKAGE_DIR}
  COMMAND ${CMAKE_STRIP} -o ${WINDOWS_PACKAGE_DIR}/mojitsunagi.exe $<TARGET_FILE:mojitsunagi>
  COMMAND ${CMAKE_STRIP} -o ${WINDOWS_PACKAGE_DIR}/mojitsunagi-dic.exe $<TARGET_FILE:mojitsunagi-dic>
  COMMAND ${CMAKE_COMMAND} -E copy ${WINDOWS_FONT_FILE} ${WINDOWS_PACKAGE_DIR}/unifont_jp.hex
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/GPL-2 ${WINDOWS_PACKAGE_DIR}/unifont-GPL-2.txt
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/unifont/copyright ${WINDOWS_PACKAGE_DIR}/unifont-copyright.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${WINDOWS_PACKAGE_DIR}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${WINDOWS_PACKAGE_DIR}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.ja.md ${WINDOWS_PACKAGE_DIR}/README.ja.md
  COMMAND zip -q -r -X ${WINDOWS_ZIP} ${WINDOWS_PACKAGE_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/package
  DEPENDS mojitsunagi mojitsunagi-dic ${WINDOWS_FONT_FILE} ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
          ${CMAKE_SOURCE_DIR}/README.ja.md
  COMMENT "Packing the portable zip")
add_custom_target(windows_zip ALL DEPENDS ${WINDOWS_ZIP})

# The installer, built with Debian's NSIS from the zip's folder.
set(WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/package/mojitsunagi-${PROJECT_VERSION}-setup.exe)
add_custom_command(
  OUTPUT ${WINDOWS_INSTALLER}
  COMMAND makensis -V2 -DOUTFILE=${WINDOWS_INSTALLER} -DPACKAGE=${WINDOWS_PACKAGE_DIR} -DICON=${WINDOWS_ICON}
          -DVERSION=${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/windows/installer.nsi
  DEPENDS ${WINDOWS_ZIP} ${WINDOWS_ICON} ${CMAKE_SOURCE_DIR}/windows/installer.nsi
  COMMENT "Building the installer")
add_custom_target(windows_installer ALL DEPENDS ${WINDOWS_INSTALLER})

# The yardstick of the benchmarks under Wine (bench/wine_run): the minimal SDL2 program,
# cross-built the same way as the game.
add_executable(sdl_baseline ${CMAKE_SOURCE_DIR}/bench/sdl_baseline.cpp)
target_link_libraries(sdl_baseline PRIVATE SDL2::SDL2main SDL2::SDL2)

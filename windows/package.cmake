# The Windows programs' resources (icon, manifest, version) and their packages: a portable zip and
# a per-player installer built with NSIS. Included from windows/windows.cmake's side by the top
# CMakeLists.txt; `cmake --build --preset windows --target windows_packages` builds both.
enable_language(RC)

set(PACKAGE_OUT ${CMAKE_BINARY_DIR}/package)
set(WINDOWS_ICON ${PACKAGE_OUT}/mojitsunagi.ico)
find_program(ICOTOOL icotool REQUIRED)
find_program(MAKENSIS makensis REQUIRED)

# The opponent at every size the desktop rendering has, 256 px kept as PNG as Windows expects.
set(SMALL_ICON_FILES ${ICON_FILES})
list(FILTER SMALL_ICON_FILES EXCLUDE REGEX "/256x256/")
add_custom_command(
  OUTPUT ${WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_OUT}
  COMMAND ${ICOTOOL} -c -o ${WINDOWS_ICON} ${SMALL_ICON_FILES} -r ${ICON_DIR}/256x256/apps/mojitsunagi.png
  DEPENDS icons
  COMMENT "Making the Windows icon")
add_custom_target(windows_icon DEPENDS ${WINDOWS_ICON})

# Each program's resource script: the game carries the opponent's icon, both the manifest.
set(MOJITSUNAGI_RC_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," MOJITSUNAGI_RC_VERSION_COMMAS ${MOJITSUNAGI_RC_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/mojitsunagi.manifest ${PACKAGE_OUT}/mojitsunagi.manifest @ONLY)
set(MOJITSUNAGI_RC_MANIFEST ${PACKAGE_OUT}/mojitsunagi.manifest)
function(windows_program_resources target description with_icon)
  set(MOJITSUNAGI_RC_NAME ${target})
  set(MOJITSUNAGI_RC_DESCRIPTION ${description})
  set(MOJITSUNAGI_RC_ICON)
  if(with_icon)
    set(MOJITSUNAGI_RC_ICON "1 ICON \"${WINDOWS_ICON}\"")
  endif()
  set(script ${PACKAGE_OUT}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${script} @ONLY)
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${WINDOWS_ICON};${MOJITSUNAGI_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${script})
  add_dependencies(${target} windows_icon)
endfunction()
windows_program_resources(mojitsunagi "モジツナギ" ON)
set(PACKAGE_PROGRAMS $<TARGET_FILE:mojitsunagi>)
set(NSIS_DEFINES)
if(TARGET mojitsunagi-dic)
  windows_program_resources(mojitsunagi-dic "モジツナギの辞書ユーティリティ" OFF)
  list(APPEND PACKAGE_PROGRAMS $<TARGET_FILE:mojitsunagi-dic>)
  set(NSIS_DEFINES -DWITH_DIC)
endif()

# The portable folder, as the zip holds it and the installer installs it.
set(PACKAGE_NAME mojitsunagi-${PROJECT_VERSION}-windows-x64)
set(STAGE ${PACKAGE_OUT}/${PACKAGE_NAME})
set(GLYPH_COPYRIGHT /usr/share/doc/unifont/copyright)
set(GPL_TEXT /usr/share/common-licenses/GPL-2)
add_custom_command(
  OUTPUT ${STAGE}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PACKAGE_PROGRAMS} ${WINDOWS_FONT_FILE} ${CMAKE_SOURCE_DIR}/README.md
          ${CMAKE_SOURCE_DIR}/README.ja.md ${STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${GLYPH_COPYRIGHT} ${STAGE}/unifont_jp-COPYRIGHT.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${GPL_TEXT} ${STAGE}/GPL-2.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${STAGE}.stamp
  DEPENDS ${PACKAGE_PROGRAMS} ${WINDOWS_FONT_FILE} ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/README.ja.md
          ${CMAKE_SOURCE_DIR}/LICENSE ${GLYPH_COPYRIGHT} ${GPL_TEXT}
  COMMENT "Gathering the portable folder")

set(WINDOWS_ZIP ${PACKAGE_OUT}/${PACKAGE_NAME}.zip)
add_custom_command(
  OUTPUT ${WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${WINDOWS_ZIP} --format=zip ${PACKAGE_NAME}
  WORKING_DIRECTORY ${PACKAGE_OUT}
  DEPENDS ${STAGE}.stamp
  COMMENT "Zipping the portable folder")

# NSIS shows a licence text as Unicode when it starts with its byte-order mark.
set(INSTALLER_LICENSE ${PACKAGE_OUT}/LICENSE-bom.txt)
set(WINDOWS_INSTALLER ${PACKAGE_OUT}/mojitsunagi-${PROJECT_VERSION}-setup.exe)
file(GLOB INSTALLER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/installer/*)
add_custom_command(
  OUTPUT ${WINDOWS_INSTALLER}
  COMMAND sh -c "printf '\\357\\273\\277' >\"$0\" && cat \"$1\" >>\"$0\"" ${INSTALLER_LICENSE} ${CMAKE_SOURCE_DIR}/LICENSE
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DSTAGE=${STAGE} -DICON=${WINDOWS_ICON}
          -DLICENSE_FILE=${INSTALLER_LICENSE} -DOUTFILE=${WINDOWS_INSTALLER} ${NSIS_DEFINES}
          ${CMAKE_CURRENT_LIST_DIR}/installer/mojitsunagi.nsi
  DEPENDS ${STAGE}.stamp ${WINDOWS_ICON} ${INSTALLER_SOURCES} ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Building the installer with NSIS"
  VERBATIM)
add_custom_target(windows_packages ALL DEPENDS ${WINDOWS_ZIP} ${WINDOWS_INSTALLER})

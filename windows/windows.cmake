# What the Windows programs need beside them: the glyphs, a data file of their own under their
# own licence, taken from Debian's unifont package at build time.
set(WINDOWS_FONT_FILE ${CMAKE_BINARY_DIR}/unifont_jp.hex)
add_custom_command(
  OUTPUT ${WINDOWS_FONT_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${MOJITSUNAGI_FONT_FILE} ${WINDOWS_FONT_FILE}
  DEPENDS ${MOJITSUNAGI_FONT_FILE}
  COMMENT "Taking the glyphs from Debian's unifont")
add_custom_target(windows_font ALL DEPENDS ${WINDOWS_FONT_FILE})

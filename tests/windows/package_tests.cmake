# The Windows packages' tests, included by tests/CMakeLists.txt beside the Windows suite: the
# portable zip's files, and the installer run silently under Wine and the game played from its
# Start-menu entry.
set(WINDOWS_PACKAGE_FILES mojitsunagi.exe unifont_jp.hex README.md README.ja.md LICENSE.txt
                          unifont_jp-COPYRIGHT.txt GPL-2.txt)
if(TARGET mojitsunagi-dic)
  list(APPEND WINDOWS_PACKAGE_FILES mojitsunagi-dic.exe)
endif()
add_test(NAME windows.zip_contents COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip_contents.sh ${WINDOWS_ZIP}
                                           ${WINDOWS_PACKAGE_FILES})
add_test(NAME windows.installer COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.sh ${WINDOWS_INSTALLER}
                                        ${WINDOWS_PACKAGE_FILES})
set_tests_properties(windows.installer PROPERTIES TIMEOUT 400)

# The portable zip's files, checked against the list a player unpacks (the installer's test is in
# windows_tests.cmake).
set(WINDOWS_PACKAGE_FILES mojitsunagi.exe mojitsunagi-dic.exe unifont_jp.hex README.md README.ja.md LICENSE.txt
                          unifont-GPL-2.txt unifont-copyright.txt)
add_test(NAME windows.zip_contents COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip_contents.sh ${WINDOWS_ZIP}
                                           ${WINDOWS_PACKAGE_FILES})

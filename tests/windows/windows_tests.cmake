# The tests of the Windows build, included by tests/CMakeLists.txt: the unit and scenario suite
# under Wine (the toolchain's emulator), without the tests of what only Linux's host has (quit
# signals, resource limits, the dictionary utility's POSIX files); the Windows host's own tests;
# and the real programs under Wine.
list(REMOVE_ITEM TESTS_platform platform/png/png_writer_test.cpp)
list(REMOVE_ITEM TESTS_shell shell/window_close_test.cpp)
list(REMOVE_ITEM TESTS_widgets widgets/panel_test.cpp)
list(REMOVE_ITEM TESTS_words words/dictionary_file_faults_test.cpp words/dictionary_file_test.cpp words/word_list_test.cpp
                             words/every_compound_once_test.cpp)
foreach(subsystem platform shell mouse widgets words rules icon)
  add_executable(test_${subsystem} ${TESTS_${subsystem}})
  target_link_libraries(test_${subsystem} PRIVATE mojitsunagi_test_support)
  # One test a binary: a Wine process a test would cost more than the test.
  add_test(NAME windows.${subsystem} COMMAND test_${subsystem})
  set_tests_properties(windows.${subsystem} PROPERTIES TIMEOUT 300)
endforeach()
target_include_directories(test_icon PRIVATE ${CMAKE_SOURCE_DIR}/tools/icon)

# The Windows host's own: its files, the names kept for devices.
set(TESTS_windows windows/files_windows_test.cpp)
add_executable(test_windows ${TESTS_windows})
target_link_libraries(test_windows PRIVATE mojitsunagi_test_support)
add_test(NAME windows.host COMMAND test_windows)
set_tests_properties(windows.host PROPERTIES TIMEOUT 120)
# The glyphs beside the test programs, as beside the game.
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/unifont_jp.hex
  COMMAND ${CMAKE_COMMAND} -E copy ${MOJITSUNAGI_FONT_FILE} ${CMAKE_CURRENT_BINARY_DIR}/unifont_jp.hex
  DEPENDS ${MOJITSUNAGI_FONT_FILE})
add_custom_target(test_font ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/unifont_jp.hex)

# The dictionary utility under Wine against the Linux one of the windows-host build, on the same
# sources and dictionaries.
add_test(NAME windows.dic_same_output COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/dic_same_output.sh
                                              ${MOJITSUNAGI_HOST_TOOLS}/mojitsunagi-dic $<TARGET_FILE:mojitsunagi-dic>)
set_tests_properties(windows.dic_same_output PROPERTIES TIMEOUT 240)

# The utility's Japanese on a console of code page 932 under Wine.
add_test(NAME windows.dic_console COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/dic_console.sh $<TARGET_FILE:mojitsunagi-dic>)
set_tests_properties(windows.dic_console PROPERTIES TIMEOUT 240)

# The real game under Wine in Xvfb (its own server, keymap and Wine prefix).
add_test(NAME windows.play_game COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/play_game.sh $<TARGET_FILE:mojitsunagi>)
set_tests_properties(windows.play_game PROPERTIES TIMEOUT 240)

# The game started from a console under Wine: its text there, and the console's Ctrl+C.
add_executable(console_parent windows/console_parent.cpp)
target_link_options(console_parent PRIVATE -municode)
add_test(NAME windows.console COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/console.sh $<TARGET_FILE:mojitsunagi>
                                      $<TARGET_FILE:console_parent>)
set_tests_properties(windows.console PROPERTIES TIMEOUT 240)

# The window at 125 % and 200 % under Wine: the same sharp, fitted picture as at 100 %.
add_executable(system_dpi windows/system_dpi.cpp)
add_test(NAME windows.dpi COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/dpi.sh $<TARGET_FILE:mojitsunagi>
                                  $<TARGET_FILE:system_dpi>)
set_tests_properties(windows.dpi PROPERTIES TIMEOUT 240)

# A game typed under Wine through IBus with Mozc (XIM, then IMM32's composition), as an ordinary user.
add_test(NAME windows.input_method COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/input_method.sh
                                           $<TARGET_FILE:mojitsunagi>)
set_tests_properties(windows.input_method PROPERTIES TIMEOUT 420)

# A kanji argument (/Fたろう.dic) on a Western and a Japanese system under Wine.
add_test(NAME windows.arguments COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/arguments.sh $<TARGET_FILE:mojitsunagi>)
set_tests_properties(windows.arguments PROPERTIES TIMEOUT 240)

# The session's end under Wine (a logoff, a shutdown): the compound just learned is saved first.
add_test(NAME windows.session_end COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/session_end.sh $<TARGET_FILE:mojitsunagi>)
set_tests_properties(windows.session_end PROPERTIES TIMEOUT 240)

# The installer under Wine: installed, started from its entry, uninstalled.
add_test(NAME windows.installer COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.sh ${WINDOWS_INSTALLER})
set_tests_properties(windows.installer PROPERTIES TIMEOUT 240)

# The dictionary's fault table through the Windows host: game saves (dictionary_writer, the game's
# own code as a process of its own) and the utility at once, killed, with the file replaced under
# them, read-only, a link.
add_executable(dictionary_writer windows/dictionary_writer.cpp)
target_link_libraries(dictionary_writer PRIVATE mojitsunagi_test_support)
add_test(NAME windows.dictionary_faults
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/dictionary_faults.sh $<TARGET_FILE:dictionary_writer>
                 $<TARGET_FILE:mojitsunagi-dic> ${MOJITSUNAGI_HOST_TOOLS}/mojitsunagi-dic)
set_tests_properties(windows.dictionary_faults PROPERTIES TIMEOUT 300)

# Two real game windows under Wine on one dictionary, 30 rounds in five lanes (each its own X
# server and Wine prefix), both told to close at once each round: every compound once in the file.
add_executable(close_game_windows windows/close_game_windows.cpp)
add_test(NAME windows.two_windows COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/two_windows.sh $<TARGET_FILE:mojitsunagi>
                                          $<TARGET_FILE:close_game_windows>)
set_tests_properties(windows.two_windows PROPERTIES TIMEOUT 480)

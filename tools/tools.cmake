# Programs beside the game: the players' dictionary utility and the word store's benchmarks (their
# tests, and the loader's fuzzer, are defined with the other tests in tests/CMakeLists.txt).

# mojitsunagi-dic reads through the game's own dictionary reader and entry checks. Its commands
# are a library of their own, so that their tests call them directly.
add_library(mojitsunagi_dic STATIC
  ${CMAKE_SOURCE_DIR}/tools/dic/arguments.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/check.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/command_files.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/compound_buckets.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/decoding.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/edict.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/help.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/import.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/jmdict.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/list.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/merge.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/messages.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/next.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/output.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/progress.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/sources.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/stats.cpp)
target_include_directories(mojitsunagi_dic PUBLIC ${CMAKE_SOURCE_DIR}/tools/dic)
# JMdict is read through expat; the sources' encodings through the host's converter: iconv (the C
# library's on Linux), MultiByteToWideChar on Windows.
target_link_libraries(mojitsunagi_dic PUBLIC mojitsunagi_game)
if(WIN32)
  # The static expat of script/build-windows-deps, through its own package file (XML_STATIC).
  find_package(expat CONFIG REQUIRED)
  target_link_libraries(mojitsunagi_dic PUBLIC expat::expat)
  target_sources(mojitsunagi_dic PRIVATE ${CMAKE_SOURCE_DIR}/tools/dic/decoding_windows.cpp
                                        ${CMAKE_SOURCE_DIR}/tools/dic/command_line_windows.cpp
                                        ${CMAKE_SOURCE_DIR}/tools/dic/console_text_windows.cpp)
  # MinGW-w64's own printf, which takes %zu as the C library on Linux does.
  target_compile_definitions(mojitsunagi_dic PUBLIC __USE_MINGW_ANSI_STDIO=1)
  # Its GCC checks a function marked as printf-like (say, tell) against Microsoft's
  # printf, which has no %zu; the Linux builds of the same sources check their formats.
  target_compile_options(mojitsunagi_dic PRIVATE -Wno-format)
else()
  find_package(EXPAT REQUIRED)
  find_package(Iconv REQUIRED)
  target_link_libraries(mojitsunagi_dic PUBLIC EXPAT::EXPAT)
  target_sources(mojitsunagi_dic PRIVATE ${CMAKE_SOURCE_DIR}/tools/dic/decoding_posix.cpp
                                        ${CMAKE_SOURCE_DIR}/tools/dic/command_line_posix.cpp
                                        ${CMAKE_SOURCE_DIR}/tools/dic/console_text_posix.cpp)
  target_link_libraries(mojitsunagi_dic PUBLIC Iconv::Iconv)
endif()
target_compile_definitions(mojitsunagi_dic PRIVATE MOJITSUNAGI_VERSION="${PROJECT_VERSION}")
add_executable(mojitsunagi-dic ${CMAKE_SOURCE_DIR}/tools/dic/main.cpp)
target_link_libraries(mojitsunagi-dic PRIVATE mojitsunagi_dic)

# The benchmarks and bench/run's helpers are built by the test build too, so that a change that
# breaks them fails there (script/test runs bench/run --quick); the bench preset builds them alone,
# optimised.
if(NOT WIN32 AND (MOJITSUNAGI_BENCHMARKS OR MOJITSUNAGI_TESTS))
  find_package(benchmark REQUIRED)
  add_executable(mojitsunagi-bench ${CMAKE_SOURCE_DIR}/bench/word_store_bench.cpp)
  target_link_libraries(mojitsunagi-bench PRIVATE mojitsunagi_game mojitsunagi_host_headless benchmark::benchmark)
  # bench/run's helpers: the synthetic dictionary on disk, the minimal SDL2 program the window is
  # measured against, and the pixel probe that times what appears on the X display.
  add_executable(make_dictionary ${CMAKE_SOURCE_DIR}/bench/make_dictionary.cpp)
  target_link_libraries(make_dictionary PRIVATE mojitsunagi_game mojitsunagi_host_headless)
  add_executable(sdl_baseline ${CMAKE_SOURCE_DIR}/bench/sdl_baseline.cpp)
  target_link_libraries(sdl_baseline PRIVATE SDL2::SDL2)
  find_package(X11 REQUIRED)
  add_executable(x_probe ${CMAKE_SOURCE_DIR}/bench/x_probe.cpp)
  target_link_libraries(x_probe PRIVATE X11::X11 X11::Xtst)
endif()

# Programs beside the game: the players' dictionary utility, the loader's fuzzer and the word
# store's benchmarks.

# mojitsunagi-dic reads through the game's own dictionary reader and entry checks. Its commands
# are a library of their own, so that their tests call them directly.
add_library(mojitsunagi_dic STATIC
  ${CMAKE_SOURCE_DIR}/tools/dic/atomic_file.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/check.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/common.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/edict.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/euc_jp.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/import.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/jmdict.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/list.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/loaded.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/merge.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/next.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/output.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/progress.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/sources.cpp
  ${CMAKE_SOURCE_DIR}/tools/dic/stats.cpp)
target_include_directories(mojitsunagi_dic PUBLIC ${CMAKE_SOURCE_DIR}/tools/dic)
target_link_libraries(mojitsunagi_dic PUBLIC mojitsunagi_game)
add_executable(mojitsunagi-dic ${CMAKE_SOURCE_DIR}/tools/dic/main.cpp)
target_link_libraries(mojitsunagi-dic PRIVATE mojitsunagi_dic)

if(MOJITSUNAGI_TESTS)
  include(GoogleTest)
  file(GLOB DIC_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/dic/*.cpp)
  add_executable(test_dic ${DIC_TESTS})
  target_link_libraries(test_dic PRIVATE mojitsunagi_dic mojitsunagi_test_support)
  # The tests of the real binary: where it is, and a rename that kills it for the atomic-write test.
  add_library(kill_at_rename MODULE ${CMAKE_SOURCE_DIR}/tests/dic/preload/kill_at_rename.cpp)
  target_compile_options(kill_at_rename PRIVATE -fno-sanitize=all)
  target_link_options(kill_at_rename PRIVATE -fno-sanitize=all)
  add_dependencies(test_dic mojitsunagi-dic kill_at_rename)
  target_compile_definitions(test_dic PRIVATE MOJITSUNAGI_DIC="$<TARGET_FILE:mojitsunagi-dic>"
                                              KILL_AT_RENAME="$<TARGET_FILE:kill_at_rename>")
  gtest_discover_tests(test_dic DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endif()

if(MOJITSUNAGI_FUZZ)
  # The game's code is instrumented for coverage and checked by the sanitizers; only the fuzzer
  # binary links libFuzzer's main.
  set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  foreach(library mojitsunagi_platform mojitsunagi_game mojitsunagi_host_headless mojitsunagi_host_sdl)
    target_compile_options(${library} PUBLIC -fsanitize=fuzzer-no-link ${FUZZ_SANITIZERS})
    target_link_options(${library} PUBLIC ${FUZZ_SANITIZERS})
  endforeach()
  add_executable(fuzz_load_dictionary ${CMAKE_SOURCE_DIR}/tests/fuzz/load_dictionary_fuzz.cpp)
  target_link_libraries(fuzz_load_dictionary PRIVATE mojitsunagi_game mojitsunagi_host_headless)
  target_link_options(fuzz_load_dictionary PRIVATE -fsanitize=fuzzer)
endif()

if(MOJITSUNAGI_BENCHMARKS)
  find_package(benchmark REQUIRED)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  add_executable(mojitsunagi-bench ${BENCH_SOURCES})
  target_link_libraries(mojitsunagi-bench PRIVATE mojitsunagi_game mojitsunagi_host_headless benchmark::benchmark)
endif()

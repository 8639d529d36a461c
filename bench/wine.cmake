# The minimal SDL2 program that bench/wine_run measures the game's .exe against, cross-built as the
# game is (the same toolchain, SDL2 and static runtime) and run under the same Wine.
add_executable(sdl_baseline ${CMAKE_SOURCE_DIR}/bench/sdl_baseline.cpp)
target_link_libraries(sdl_baseline PRIVATE SDL2::SDL2main SDL2::SDL2)

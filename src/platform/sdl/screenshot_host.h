#pragma once
// What a screenshot asks of the operating system: where the player keeps pictures, the local
// time for its name, and whether a name is taken. Implemented once per operating system
// (screenshot_host_posix.cpp, screenshot_host_windows.cpp).
#include <string>

namespace platform::sdl {

// The desktop's pictures folder (as xdg-user-dir names it), or "." when there is none.
std::string pictures_folder();

// The local time now as YYYYMMDD-HHMMSS.
std::string time_stamp();

// Whether something stands at path already.
bool path_taken(const std::string& path);

}  // namespace platform::sdl

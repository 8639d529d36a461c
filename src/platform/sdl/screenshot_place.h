#pragma once
// Where and under which time a screenshot is saved, one implementation per system
// (screenshot_place_posix.cpp, screenshot_place_windows.cpp). Paths are UTF-8.
#include <string>

namespace platform::sdl {

// The player's pictures folder (xdg-user-dir's PICTURES on Linux, the Pictures known folder on
// Windows), or "." when there is none.
std::string pictures_folder();

// The local time as YYYYMMDD-HHMMSS.
std::string local_time_stamp();

// Whether anything stands under the path.
bool path_taken(const std::string& path);

}  // namespace platform::sdl

#pragma once
// Opening and removing the PNG writer's file by its UTF-8 path, one implementation per system
// (png_file_posix.cpp, png_file_windows.cpp: the wide API there, as the path may hold any name).
#include <cstdio>
#include <string>

namespace platform::png {

// Opens the file for writing in binary; with keep_existing only when nothing stands under the
// name, in one step. Null when it cannot be opened.
std::FILE* open_png_file(const std::string& path, bool keep_existing);

// Removes the file of a failed write.
void remove_png_file(const std::string& path);

}  // namespace platform::png

#pragma once
// Screenshots: a 640x400 picture of palette numbers written as, or read back from, a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace support {

// Writes width x height palette numbers (0-15) as an RGB PNG in the game's palette.
bool write_png(const std::string& path, const std::uint8_t* pixels, int width, int height);

// Reads a PNG written by write_png back into palette numbers; false when it cannot be read or
// holds a colour outside the palette.
bool read_png(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height);

}  // namespace support

#pragma once
// The character generator: glyphs from Debian's unifont (Japanese variant), loaded once at
// start-up and indexed by Shift-JIS code, keeping only what code page 932 can encode.
#include <cstdint>
#include <cstdio>

namespace platform {

// Loads the font file; false when it is missing (the graphics mode is
// then unavailable). Loading again does nothing.
bool load_font();

// 16 rows of one byte (high bit leftmost) for a single-byte character (ASCII, half-width kana).
const std::uint8_t* font_glyph_8x16(std::uint8_t byte);

// 16 rows of two bytes (left byte first, high bit leftmost) for a double-byte Shift-JIS code;
// glyphs that the font has only 8 pixels wide are centred; a code without a glyph gives a
// visible placeholder.
const std::uint8_t* font_glyph_16x16(std::uint16_t sjis_code);

// The font file's path (UTF-8), for the message that names it when it is missing: fixed at
// configure time on Linux, the program's own folder on Windows. One implementation file per
// system (font_file_posix.cpp, font_file_windows.cpp), with open_font_file.
const char* font_file_path();

// Opens the font file for reading in binary; null when it cannot be opened.
std::FILE* open_font_file();

}  // namespace platform

#pragma once
// Labels on the graphics screen: Shift-JIS strings drawn glyph by glyph in 16x16 cells, across
// or down, placed by text cell or by pixel. They stay when the text screen is cleared.
#include <cstdint>

namespace widgets {

// The JIS X 0208 code of a double-byte Shift-JIS code (lead * 256 + trail), or 0 when the two
// bytes are not a lead and a trail byte.
std::uint16_t jis_code(std::uint16_t sjis);

// Draws a zero-terminated Shift-JIS string from (x, y) in fg on bg (mode goes to draw_kanji).
// coordinates "TEXT": x and y are a 1-based text column and row; anything else: pixels.
// direction "TATE": downwards; anything else: across. Each character takes a 16x16 cell; a
// single-byte one (a half-width name) shows its 8x16 glyph centred in the cell. Stops at the zero.
void draw_text(int x, int y, const char* text, int fg, int bg, int mode, const char* coordinates,
               const char* direction);

// A button caption or field title: draw_text across, at a text cell, in mode 0.
void draw_label(int column, int row, const char* text, int fg, int bg);

}  // namespace widgets

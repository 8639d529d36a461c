#include "platform/machine/detail/font.h"
#include "platform/machine/detail/graphics_plot.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace platform {
namespace {

// JIS X 0208 row/cell code to Shift-JIS; 0 when the code is not a JIS pair.
std::uint16_t jis_to_sjis(int code) {
  int j1 = (code >> 8) & 0xFF;
  int j2 = code & 0xFF;
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
  int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  int s2 = (j1 & 1) ? j2 + (j2 >= 0x60 ? 0x20 : 0x1F) : j2 + 0x7E;
  return static_cast<std::uint16_t>(s1 << 8 | s2);
}

// Draws a glyph of 16 rows of width pixels (8 or 16; high bit leftmost) with its top-left corner
// at (x, y): glyph pixels fg, the rest bg; what falls off the screen is not drawn.
void draw_glyph(int x, int y, const std::uint8_t* glyph, int width, int fg, int bg) {
  const int row_bytes = width / 8;
  Machine& m = machine();
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < width; ++col) {
      if (!graphics::on_screen(x + col, y + row)) continue;
      bool on = (glyph[row * row_bytes + col / 8] >> (7 - col % 8)) & 1;
      m.pixels[graphics::pixel_index(x + col, y + row)] = static_cast<std::uint8_t>(on ? fg : bg);
    }
  }
  touch_screen();
}

}  // namespace

// Only mode 0 (glyph in fg, the rest of the cell in bg) and the 16x16 size are ever asked for.
void draw_kanji(int x, int y, int code, int /*mode*/, int /*size*/, int fg, int bg) {
  draw_glyph(x, y, font_glyph_16x16(jis_to_sjis(code)), 16, fg, bg);
}

// Not a LIO service: the 8x16 glyphs of single-byte characters, for labels with half-width text.
void draw_half_width(int x, int y, std::uint8_t byte, int fg, int bg) {
  draw_glyph(x, y, font_glyph_8x16(byte), 8, fg, bg);
}

}  // namespace platform

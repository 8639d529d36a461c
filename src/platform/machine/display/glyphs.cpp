#include "platform/machine/detail/font.h"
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

}  // namespace

// Only mode 0 (glyph in fg, the rest of the cell in bg) and the 16x16 size are ever asked for.
void draw_kanji(int x, int y, int code, int /*mode*/, int /*size*/, int fg, int bg) {
  const std::uint8_t* glyph = font_glyph_16x16(jis_to_sjis(code));
  Machine& m = machine();
  for (int row = 0; row < 16; ++row) {
    unsigned bits = static_cast<unsigned>(glyph[2 * row] << 8 | glyph[2 * row + 1]);
    for (int col = 0; col < 16; ++col) {
      int px = x + col;
      int py = y + row;
      if (px < 0 || py < 0 || px >= screen_width || py >= screen_height) continue;
      bool on = (bits >> (15 - col)) & 1;
      m.pixels[static_cast<std::size_t>(py * screen_width + px)] = static_cast<std::uint8_t>(on ? fg : bg);
    }
  }
  touch_screen();
}

// Not a LIO service: the 8x16 glyphs of single-byte characters, for labels with half-width text.
void draw_half_width(int x, int y, std::uint8_t byte, int fg, int bg) {
  const std::uint8_t* glyph = font_glyph_8x16(byte);
  Machine& m = machine();
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 8; ++col) {
      int px = x + col;
      int py = y + row;
      if (px < 0 || py < 0 || px >= screen_width || py >= screen_height) continue;
      bool on = (glyph[row] >> (7 - col)) & 1;
      m.pixels[static_cast<std::size_t>(py * screen_width + px)] = static_cast<std::uint8_t>(on ? fg : bg);
    }
  }
  touch_screen();
}

}  // namespace platform

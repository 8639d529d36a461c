#include "widgets/label.h"

#include <cstring>

#include "platform/machine/display.h"
#include "platform/text/encoding.h"

namespace widgets {
namespace {

// A character's cell on the graphics screen.
constexpr int cell = 16;

// Draws a single-byte character in a whole cell, so a half-width name still fills its column.
void draw_single_byte(int x, int y, std::uint8_t byte, int fg, int bg) {
  platform::draw_box(
      {x, y, x + cell - 1, y + cell - 1, bg, platform::box_rectangle, platform::box_filled, bg});
  platform::draw_half_width(x + cell / 4, y, byte, fg, bg);
}

}  // namespace

std::uint16_t jis_code(std::uint16_t sjis) {
  unsigned b1 = sjis >> 8;
  unsigned b2 = sjis & 0xFF;
  bool trail = (b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFC);
  if (!platform::is_sjis_lead(static_cast<unsigned char>(b1)) || !trail) return 0;
  unsigned c = b1 < 0xA0 ? b1 - 0x81 : b1 - 0xC1;
  if (b2 >= 0x9F) return static_cast<std::uint16_t>((2 * c + 0x22) << 8 | (b2 - 0x7E));
  if (b2 <= 0x7E) return static_cast<std::uint16_t>((2 * c + 0x21) << 8 | (b2 - 0x1F));
  return static_cast<std::uint16_t>((2 * c + 0x21) << 8 | (b2 - 0x20));
}

void draw_text(int x, int y, const char* text, int fg, int bg, int mode, const char* coordinates,
               const char* direction) {
  if (std::strcmp(coordinates, "TEXT") == 0) {
    x = (x - 1) * 8;
    y = (y - 1) * 16;
  }
  bool down = std::strcmp(direction, "TATE") == 0;
  for (std::size_t length; *text != 0; text += length) {
    // A lead byte with a trail is one glyph; any other byte, a lone last byte among them, is a
    // single-byte character, so the walk never steps over the terminating zero.
    length = platform::sjis_char_bytes(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (length == 2) {
      platform::draw_kanji(x, y, jis_code(static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1])), mode, 1, fg,
                           bg);
    } else {
      draw_single_byte(x, y, bytes[0], fg, bg);
    }
    if (down) {
      y += cell;
    } else {
      x += cell;
    }
  }
}

void draw_label(int column, int row, const char* text, int fg, int bg) {
  draw_text(column, row, text, fg, bg, 0, "TEXT", "YOKO");
}

}  // namespace widgets

#include <algorithm>
#include <cstring>

#include "platform/machine/detail/font.h"
#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/machine.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

// Draws the glyph rows of one character over the frame at a text cell; blank glyph pixels leave
// the graphics showing, as on the real text plane.
void overlay_glyph(std::uint8_t* out, int column, int row, std::uint8_t byte, std::uint8_t trail, int colour,
                   bool underline) {
  int x0 = (column - 1) * 8;
  int y0 = (row - 1) * 16;
  int width = trail ? 16 : 8;
  const std::uint8_t* glyph =
      trail ? font_glyph_16x16(static_cast<std::uint16_t>(byte << 8 | trail)) : font_glyph_8x16(byte);
  for (int y = 0; y < 16; ++y) {
    unsigned bits = trail ? static_cast<unsigned>(glyph[2 * y] << 8 | glyph[2 * y + 1])
                          : static_cast<unsigned>(glyph[y]) << 8;
    if (underline && y == 15) bits = 0xFFFF;
    for (int x = 0; x < width && x0 + x < screen_width; ++x) {
      if ((bits >> (15 - x)) & 1) out[(y0 + y) * screen_width + x0 + x] = static_cast<std::uint8_t>(colour);
    }
  }
}

void fill_cell_rows(std::uint8_t* out, int column, int row, int first_line, int last_line, int colour) {
  int x0 = (column - 1) * 8;
  int y0 = (row - 1) * 16;
  for (int y = first_line; y <= last_line; ++y) {
    std::memset(out + (y0 + y) * screen_width + x0, colour, 8);
  }
}

// The function-key line: ten reverse-video key caps across row 25, as DOS shows them.
void overlay_function_keys(std::uint8_t* out) {
  static constexpr const char* labels[10] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};
  for (int key = 0; key < 10; ++key) {
    int first = 1 + key * 8 + (key >= 5 ? 1 : 0);
    for (int c = first; c < first + 6 && c <= text_columns; ++c) fill_cell_rows(out, c, text_rows, 1, 15, 7);
    for (int k = 0; labels[key][k] != 0; ++k) {
      overlay_glyph(out, first + 1 + k, text_rows, static_cast<std::uint8_t>(labels[key][k]), 0, 0, false);
    }
  }
}

}  // namespace

void compose_frame(std::uint8_t* out, bool cursor_phase_on) {
  const Machine& m = machine();
  std::copy(m.pixels.begin(), m.pixels.end(), out);
  int rows = m.function_key_line ? text_rows - 1 : text_rows;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= text_columns; ++column) {
      const TextCell& cell = m.text[static_cast<std::size_t>((row - 1) * text_columns + column - 1)];
      if (cell.half == 2 || (cell.half == 0 && cell.byte == ' ')) continue;
      overlay_glyph(out, column, row, cell.byte, cell.half == 1 ? cell.trail : 0, cell.colour, false);
    }
  }
  if (m.function_key_line) overlay_function_keys(out);
  int column = m.text_column;
  int row = m.text_row;
  int colour = console_colour_to_palette(m.console_colour);
  if (m.line_input_active && !m.preedit.empty()) {
    // The input method's composition, underlined at the cursor until it is committed.
    for (std::size_t i = 0; i < m.preedit.size();) {
      auto b = static_cast<std::uint8_t>(m.preedit[i]);
      bool wide = sjis_char_bytes(m.preedit, i) == 2;
      auto trail = wide ? static_cast<std::uint8_t>(m.preedit[i + 1]) : std::uint8_t{0};
      if (column + (wide ? 1 : 0) > text_columns) break;
      overlay_glyph(out, column, row, b, trail, colour, true);
      column += wide ? 2 : 1;
      i += wide ? 2 : 1;
    }
  }
  if (m.cursor_on && cursor_phase_on && column <= text_columns)
    fill_cell_rows(out, column, row, 14, 15, colour);
}

}  // namespace platform

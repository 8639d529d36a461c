#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/detail/font.h"
#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/machine.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

// How a character of the text screen or of the pre-edit is marked.
enum class Mark { none, underline, reverse };

// Draws the glyph rows of one character over the frame at a text cell; blank glyph pixels leave
// the graphics showing, as on the real text plane, and reverse lights them instead of the strokes.
void overlay_glyph(std::uint8_t* out, int column, int row, std::uint8_t byte, std::uint8_t trail, int colour,
                   Mark mark) {
  int x0 = (column - 1) * 8;
  int y0 = (row - 1) * 16;
  int width = trail ? 16 : 8;
  const std::uint8_t* glyph =
      trail ? font_glyph_16x16(static_cast<std::uint16_t>(byte << 8 | trail)) : font_glyph_8x16(byte);
  for (int y = 0; y < 16; ++y) {
    unsigned bits = trail ? static_cast<unsigned>(glyph[2 * y] << 8 | glyph[2 * y + 1])
                          : static_cast<unsigned>(glyph[y]) << 8;
    if (mark == Mark::reverse) bits = ~bits & (trail ? 0xFFFFu : 0xFF00u);
    if (mark == Mark::underline && y == 15) bits = 0xFFFF;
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
    for (int c = first; c < first + 6 && c <= text_columns; ++c)
      fill_cell_rows(out, c, text_rows, 1, 15, palette_white);
    for (int k = 0; labels[key][k] != 0; ++k) {
      overlay_glyph(out, first + 1 + k, text_rows, static_cast<std::uint8_t>(labels[key][k]), 0,
                    palette_black, Mark::none);
    }
  }
}

// One character of the pre-edit: where its bytes start and how many cells (bytes) it takes.
struct ComposedChar {
  std::size_t offset;
  std::size_t cells;
};

// Draws the input method's composition inline from a text cell, Japanese-style: underlined, the
// segment being converted in reverse. It takes at most `room` cells (what the field and the row
// still hold), showing the part around the editing position when it is longer. Answers the column
// of the editing position, where the cursor stands.
int overlay_composition(std::uint8_t* out, const Composition& c, int column, int row, int colour,
                        std::size_t room) {
  std::vector<ComposedChar> chars;
  for (std::size_t i = 0; i < c.text.size(); i += chars.back().cells)
    chars.push_back({i, sjis_char_bytes(c.text, i)});
  std::size_t cursor = c.cursor < 0 ? chars.size() : static_cast<std::size_t>(c.cursor);
  std::size_t selected_end = cursor + static_cast<std::size_t>(c.selected);
  // The first character shown: the segment, or the character at the cursor, must fit in the room.
  std::size_t focus_end = c.selected > 0 ? selected_end : std::min(cursor + 1, chars.size());
  std::size_t first = 0;
  std::size_t focus_cells = 0;
  for (std::size_t k = 0; k < focus_end; ++k) focus_cells += chars[k].cells;
  while (first < cursor && focus_cells > room) focus_cells -= chars[first++].cells;
  int cursor_column = column;
  std::size_t used = 0;
  for (std::size_t k = first; k < chars.size() && used + chars[k].cells <= room; ++k) {
    if (k == cursor) cursor_column = column + static_cast<int>(used);
    auto byte = static_cast<std::uint8_t>(c.text[chars[k].offset]);
    auto trail =
        chars[k].cells == 2 ? static_cast<std::uint8_t>(c.text[chars[k].offset + 1]) : std::uint8_t{0};
    Mark mark = k >= cursor && k < selected_end ? Mark::reverse : Mark::underline;
    overlay_glyph(out, column + static_cast<int>(used), row, byte, trail, colour, mark);
    used += chars[k].cells;
  }
  if (cursor >= chars.size()) cursor_column = column + static_cast<int>(used);
  return cursor_column;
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
      overlay_glyph(out, column, row, cell.byte, cell.half == 1 ? cell.trail : 0, cell.colour, Mark::none);
    }
  }
  if (m.function_key_line) overlay_function_keys(out);
  int column = m.text_column;
  int row = m.text_row;
  int colour = console_colour_to_palette(m.console_colour);
  bool cursor_shown = true;
  if (m.line_input_active && !m.preedit.empty()) {
    std::size_t room =
        std::min<std::size_t>(m.line_room, static_cast<std::size_t>(std::max(0, text_columns + 1 - column)));
    column = overlay_composition(out, m.preedit, column, row, colour, room);
    cursor_shown = m.preedit.selected == 0;
  }
  if (m.cursor_on && cursor_phase_on && cursor_shown && column <= text_columns)
    fill_cell_rows(out, column, row, 14, 15, colour);
}

}  // namespace platform

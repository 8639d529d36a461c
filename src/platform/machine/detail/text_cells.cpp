/*
 * Keeps the character grid in the machine record, with rows and columns counted from 1. Writing a
 * character wraps if needed, snapshots the row, blanks the halves of pairs it would cut, stores
 * the cells and moves the position. The row is then compared with its snapshot, so rewriting
 * identical text leaves the change counter alone, while a scroll counts every time.
 */
#include "platform/machine/detail/text_cells.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

TextCell& cell_at(int column, int row) {
  return machine().text[static_cast<std::size_t>((row - 1) * text_columns + (column - 1))];
}

// Writing over one half of a double-byte character blanks its other half, as the text VRAM
// would show a broken character otherwise.
void break_pair_at(int column, int row) {
  TextCell& cell = cell_at(column, row);
  if (cell.half == 1 && column < text_columns) cell_at(column + 1, row) = TextCell{};
  if (cell.half == 2 && column > 1) cell_at(column - 1, row) = TextCell{};
}

using TextRow = std::array<TextCell, text_columns>;

TextRow row_cells(int row) {
  TextRow cells;
  std::copy_n(machine().text.begin() + (row - 1) * text_columns, text_columns, cells.begin());
  return cells;
}

// The speech panel and the menu rewrite the same text on every pass; only a real change is a new
// frame for the host.
void touch_if_changed(int row, const TextRow& before) {
  if (row_cells(row) != before) touch_screen();
}

void scroll_up() {
  Machine& m = machine();
  int rows = usable_text_rows();
  // The ranges overlap, which std::copy allows because the destination starts before the source.
  std::copy(m.text.begin() + text_columns, m.text.begin() + rows * text_columns, m.text.begin());
  std::fill(m.text.begin() + (rows - 1) * text_columns, m.text.begin() + rows * text_columns, TextCell{});
  touch_screen();
}

}  // namespace

int usable_text_rows() {
  return machine().function_key_line ? text_rows - 1 : text_rows;
}

std::size_t put_sjis_char(std::string_view text, std::size_t i, int palette_colour) {
  std::size_t bytes = sjis_char_bytes(text, i);
  auto trail = bytes == 2 ? static_cast<std::uint8_t>(text[i + 1]) : std::uint8_t{0};
  put_text_char(static_cast<std::uint8_t>(text[i]), trail, palette_colour);
  return bytes;
}

void text_line_feed() {
  Machine& m = machine();
  m.text_column = 1;
  // Also catches a position below the usable rows: with the key line on, row 25 scrolls and
  // returns to 24.
  if (m.text_row >= usable_text_rows()) {
    scroll_up();
    m.text_row = usable_text_rows();
  } else {
    ++m.text_row;
  }
}

void put_text_char(std::uint8_t byte, std::uint8_t trail, int palette_colour) {
  Machine& m = machine();
  bool wide = trail != 0;
  // Column 81 is a legal resting position: a character in column 80 leaves it there, and the wrap
  // waits for the next one.
  if (m.text_column > text_columns || (wide && m.text_column == text_columns)) text_line_feed();
  int column = m.text_column;
  int row = m.text_row;
  // Taken after the wrap, which can change the row, and before any pair is blanked.
  TextRow before = row_cells(row);
  break_pair_at(column, row);
  // With a pair in columns 11 and 12, a wide character written at 10 covers 11, so 12 is blanked.
  if (wide) break_pair_at(column + 1, row);
  auto colour = static_cast<std::uint8_t>(palette_colour);
  if (wide) {
    cell_at(column, row) = TextCell{byte, trail, colour, 1};
    cell_at(column + 1, row) = TextCell{' ', 0, colour, 2};
    m.text_column += 2;
  } else {
    cell_at(column, row) = TextCell{byte, 0, colour, 0};
    m.text_column += 1;
  }
  touch_if_changed(row, before);
}

void erase_text_row(int row) {
  Machine& m = machine();
  TextRow before = row_cells(row);
  std::fill(m.text.begin() + (row - 1) * text_columns, m.text.begin() + row * text_columns, TextCell{});
  touch_if_changed(row, before);
}

void erase_text_cell(int column, int row) {
  TextRow before = row_cells(row);
  break_pair_at(column, row);
  cell_at(column, row) = TextCell{};
  touch_if_changed(row, before);
}

}  // namespace platform

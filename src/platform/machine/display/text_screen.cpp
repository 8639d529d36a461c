// The text-screen operations of the display: console settings, cursor, position, colours, text.
#include <algorithm>

#include "platform/machine/detail/machine.h"
#include "platform/machine/detail/text_cells.h"
#include "platform/machine/display.h"
#include "platform/text/encoding.h"

namespace platform {

void open_console() {
  Machine& m = machine();
  m.saved_console = {m.function_key_line, m.cursor_on};
}

void close_console() {
  Machine& m = machine();
  m.function_key_line = m.saved_console.function_key_line;
  m.cursor_on = m.saved_console.cursor_on;
  m.console_colour = console_white;
  m.text_colour = text_white;
  touch_screen();
}

void set_function_key_line(int on) {
  // The console's own sequences: ESC "[>1h" hides the key labels, ESC "[>1l" brings them back.
  machine().function_key_line = on != 0;
  if (machine().text_row > usable_text_rows()) machine().text_row = usable_text_rows();
  touch_screen();
}

void clear_screen(int flags) {
  Machine& m = machine();
  if (flags & clear_text) {
    m.text.fill(TextCell{});
    m.text_column = 1;
    m.text_row = 1;
  }
  if (flags & clear_graphics) m.pixels.fill(0);
  touch_screen();
}

void set_text_cursor(int on) {
  if (machine().cursor_on == (on != 0)) return;
  machine().cursor_on = on != 0;
  touch_screen();
}

void set_text_position(int column, int row) {
  Machine& m = machine();
  int new_column = std::clamp(column, 1, text_columns);
  int new_row = std::clamp(row, 1, usable_text_rows());
  // Only a shown cursor makes the position visible.
  if (m.cursor_on && (new_column != m.text_column || new_row != m.text_row)) touch_screen();
  m.text_column = new_column;
  m.text_row = new_row;
}

void set_text_colour(int colour) {
  machine().text_colour = colour;
}

void set_console_colour(int colour) {
  machine().console_colour = colour;
}

void write_text(const char* text) {
  int colour = text_colour_to_palette(machine().text_colour);
  std::string_view view(text);
  for (std::size_t i = 0; i < view.size();) i += put_sjis_char(view, i, colour);
}

}  // namespace platform

/*
 * Writes speech lines and blanks text rows, placing the text position before each output.
 */
#include "widgets/speech.h"

#include "platform/machine/console.h"
#include "platform/machine/display.h"

namespace widgets {

void say(const char* first_line, int line_count) {
  for (int i = 0; i < line_count; ++i) {
    platform::set_text_position(56, 6 + i);
    platform::set_text_colour(platform::text_blue);
    // Lines sit at a fixed stride, so a short line still fills its whole cell.
    platform::write_text(first_line + static_cast<std::size_t>(i) * speech_cell_bytes);
  }
}

void clear_rows(int first, int last) {
  for (int row = first; row <= last; ++row) {
    // Column 0 is taken as the first column.
    platform::set_text_position(0, row);
    // 27 is ESC; the sequence erases the entire row holding the cursor.
    platform::console_printf("%c[2K", 27);
  }
}

}  // namespace widgets

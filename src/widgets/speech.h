#pragma once
// The opponent's speech panel: 28 fixed five-line messages shown at text rows 6-10 from column
// 56, inside the balloon, and the row eraser that the panel and the entry fields share.
#include <array>
#include <cstddef>

namespace widgets {

inline constexpr std::size_t message_count = 28;
inline constexpr std::size_t lines_per_message = 5;
inline constexpr std::size_t speech_cell_bytes = 40;
inline constexpr std::size_t speech_table_bytes = message_count * lines_per_message * speech_cell_bytes;

// The table: message N line k (Shift-JIS, zero-padded to its 40-byte cell) at byte 200 N + 40 k.
extern const std::array<char, speech_table_bytes> speech_table;

// Address of message n's first line, as say takes it.
inline const char* message(int n) {
  return speech_table.data() + static_cast<std::size_t>(n) * lines_per_message * speech_cell_bytes;
}

// Shows the first line_count lines of a message (every caller passes 5) at rows 6 on from column
// 56, each in text colour 1; the text colour is left at 1.
void say(const char* first_line, int line_count);

// Erases whole text rows first to last (1-based, both included) through the console's ESC "[2K";
// nothing when first > last.
void clear_rows(int first, int last);

}  // namespace widgets

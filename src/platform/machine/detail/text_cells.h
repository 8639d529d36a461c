#pragma once
// The text screen's cell writer, shared by write_text, console output and the line editor.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Rows the text screen offers: 25, or 24 while the function-key line takes row 25.
int usable_text_rows();

// Writes one character (a byte, or lead and trail of a double-byte character) at the text
// position in a palette colour and advances the position, wrapping after column 80 and
// scrolling at the bottom. A double-byte character never straddles the right edge.
void put_text_char(std::uint8_t byte, std::uint8_t trail, int palette_colour);

// Writes the Shift-JIS character at text[i] with put_text_char; answers its bytes.
std::size_t put_sjis_char(std::string_view text, std::size_t i, int palette_colour);

// Starts a new line: column 1 of the next row, scrolling at the bottom.
void text_line_feed();

// Blanks one row (1-based) across the whole width.
void erase_text_row(int row);

// Blanks the cell at (column, row) and the other half of a double-byte character there.
void erase_text_cell(int column, int row);

}  // namespace platform

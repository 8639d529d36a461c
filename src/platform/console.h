#pragma once
// Standard output and standard input of the game, emulated on the text screen, plus the host
// terminal for the messages that must reach a player who started the game from a shell.
#include <cstddef>

namespace platform {

// Console output at the text position in the console colour, formatted like printf. Understands
// a line feed, ESC "[2K" (erase the whole current row) and ESC "[>1h" / ESC "[>1l".
[[gnu::format(printf, 1, 2)]] void console_printf(const char* format, ...);

// One line typed by the player, as read_line leaves it.
struct LineInput {
  std::size_t length = 0;   // bytes stored in the buffer, without the zero
  bool overflowed = false;  // the player typed more than the buffer holds; the rest was discarded
};

// Reads one line into buffer (size bytes, zero-terminated) with the line editor: echo at the text
// position in the console colour, Backspace removes a whole character, Enter ends the line and is
// not stored, the input method's pre-edit text shows at the cursor. Never writes past size bytes.
LineInput read_line(char* buffer, std::size_t size);

// DOS function 06h with DL = 0FFh: the next byte of the keyboard buffer, or 0 when it is empty.
int dos_console_input();

// Writes Shift-JIS text to the host's standard error (in UTF-8), as the game's fatal messages do.
void print_error(const char* text);

// Writes a Shift-JIS line to the host terminal (in UTF-8) without touching the emulated screen.
void tell_terminal(const char* text);

}  // namespace platform

#pragma once
// Standard output of the game, emulated on the text screen, plus the host terminal for the
// messages that must reach a player who started the game from a shell.

namespace platform {

// Console output at the text position in the console colour, formatted like printf. Understands
// a line feed, ESC "[2K" (erase the whole current row) and ESC "[>1h" / ESC "[>1l".
[[gnu::format(printf, 1, 2)]] void console_printf(const char* format, ...);

// Writes a message at the console position; a line feed starts a new line. It also reaches the
// host terminal, since it is only used when the game cannot run.
void print_dos_message(const char* text);

// Writes Shift-JIS text to the host's standard error (in UTF-8), as the game's fatal messages do.
void print_error(const char* text);

// Writes a Shift-JIS line to the host terminal (in UTF-8) without touching the emulated screen.
void tell_terminal(const char* text);

}  // namespace platform

#pragma once
// Standard input of the game: the line editor over the keyboard buffer, and DOS's direct console
// input. The host fills the buffer (sdl/sdl_input.cpp: the input method's committed text as
// Shift-JIS bytes, Enter and Backspace as key bytes); enter_word and the name entry read their
// lines through read_line.
#include <cstddef>
#include <cstdint>

namespace platform {

// The keys the line editor acts on, as the keyboard buffer holds them.
enum KeyByte : std::uint8_t {
  backspace_key = 8,
  enter_key = 13,
};

// One line typed by the player, as read_line leaves it.
struct LineInput {
  std::size_t length = 0;   // bytes stored in the buffer, without the zero
  bool overflowed = false;  // the player typed more than the buffer holds; the rest was discarded
  bool lacking = false;     // a "?" in the line stands for a typed character Shift-JIS does not have
};

// Reads one line into buffer (size bytes, zero-terminated) with the line editor: echo at the text
// position in the console colour, Backspace removes a whole character, Enter ends the line and is
// not stored, the input method's pre-edit text shows at the cursor. Never writes past size bytes.
LineInput read_line(char* buffer, std::size_t size);

// DOS function 06h with DL = 0FFh: the next byte of the keyboard buffer, or 0 when it is empty.
int dos_console_input();

}  // namespace platform

#pragma once
// The emulated PC-98 as one record: what the display ops, the console, the keyboard, the mouse
// driver and the input method act on, and what the host backends show and fill. Only the
// platform layer sees it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/machine/display.h"
#include "platform/machine/mouse_interrupt.h"

namespace platform {

// A byte that no Shift-JIS text holds: it stands in the keyboard buffer for a committed character
// that code page 932 lacks, so that the line editor can say so (it stores and echoes "?").
inline constexpr std::uint8_t lacking_character_key = 0x7F;

// One cell of the text screen. A double-byte character fills two cells: the left holds its lead
// and trail byte, the right is marked as its second half.
struct TextCell {
  std::uint8_t byte = ' ';              // the character, or the lead byte of a double-byte one
  std::uint8_t trail = 0;               // trail byte of a double-byte character (left half only)
  std::uint8_t colour = palette_white;  // graphics palette number of the text's colour
  std::uint8_t half = 0;                // 0 single-byte, 1 left half, 2 right half of a double-byte character

  bool operator==(const TextCell&) const = default;
};

// The mouse as the driver sees it.
struct MouseState {
  MouseDriverKind kind = microsoft_mouse_driver;  // the driver that answers, chosen by the host at reset
  int host_x = 0;                                 // where the host pointer's tip is, in screen pixels
  int host_y = 0;
  int buttons = 0;        // bit 0 left, bit 1 right: held down now
  int pressed_latch = 0;  // buttons pressed since the last function-3 read (short taps)
  int hot_x = 0;          // hot spot from function 9: the tip's offset from the top-left corner
  int hot_y = 0;
  int x_min = 0;  // range from functions 7/8 (or 16/17), for the pointer's top-left
  int x_max = screen_width - 1;
  int y_min = 0;
  int y_max = screen_height - 1;
  int position_x = 0;  // the driver's position (top-left corner), clamped to the range
  int position_y = 0;
  std::uint64_t seen_changes = 0;  // input change counter at the last function-3 read
  std::uint64_t seen_screen = 0;   // screen change counter at the last function-3 read
};

// The text-screen settings that the console hands back when the game ends.
struct ConsoleSettings {
  bool function_key_line = true;
  bool cursor_on = true;
};

// The input method's composition as the line editor shows it, not yet committed.
struct Composition {
  std::string text;  // Shift-JIS
  int cursor = -1;   // characters before the editing position; -1 after the whole text
  int selected = 0;  // characters of the segment being converted, from the cursor on; 0 none

  bool empty() const { return text.empty(); }
};

struct Machine {
  // Graphics: one colour number 0-15 a pixel, the four planes of the real VRAM folded together.
  std::array<std::uint8_t, screen_width * screen_height> pixels{};
  bool graphics_mode = false;  // set_graphics_mode(85) succeeded: the window is up
  // Text: the 80x25 character VRAM with attributes, shown over the graphics.
  std::array<TextCell, text_columns * text_rows> text{};
  int text_column = 1;  // where write_text, console output and line input continue
  int text_row = 1;
  int text_colour = text_white;        // write_text colour, in text colour numbers
  int console_colour = console_white;  // console output colour, in console colour numbers
  bool cursor_on = true;               // the CRT BIOS cursor
  bool function_key_line = true;       // DOS shows the key labels on row 25 until told otherwise
  ConsoleSettings saved_console;       // what open_console found, for close_console
  // Keyboard: Shift-JIS bytes typed and committed, waiting to be read (lacking_character_key for
  // a committed character that code page 932 does not have).
  std::deque<std::uint8_t> keyboard;
  Composition preedit;
  // Input method.
  bool fep_open = false;
  bool conversion_on = false;
  bool fep_start_state = false;
  // Mouse.
  MouseState mouse;
  // Host requests.
  bool quit_requested = false;     // the player closed the window or the desktop asked us to quit
  bool line_input_active = false;  // read_line is waiting: the host may place the candidate window
  std::size_t line_room = 0;       // bytes read_line's buffer still takes: the pre-edit shows no more
  // Bookkeeping for presentation.
  std::uint64_t screen_changes = 0;  // bumped on every visible change; the host presents on change
  std::uint64_t input_changes = 0;   // bumped on every input the host delivered
};

// The one machine.
Machine& machine();

// Marks the screen changed, so that the host presents a new frame.
inline void touch_screen() {
  ++machine().screen_changes;
}

// Graphics palette number for a text colour number (1 blue, 2 red, 4 green, 6 yellow, 7 white).
int text_colour_to_palette(int colour);

// Graphics palette number for a console colour number (5 magenta, 6 yellow, 7 white).
int console_colour_to_palette(int colour);

}  // namespace platform

#include <vector>

#include "platform/detail/host.h"
#include "platform/machine/detail/host_wait.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/detail/text_cells.h"
#include "platform/machine/line_input.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

// The next byte from the keyboard buffer, waiting for the player when it is empty.
int wait_key() {
  Machine& m = machine();
  while (m.keyboard.empty()) service_host(host::Waiting::key, true);
  int byte = m.keyboard.front();
  m.keyboard.pop_front();
  return byte;
}

// Where one echoed character stands, so that Backspace can take it back whole.
struct EchoedChar {
  int column;
  int row;
  std::size_t bytes;
  bool lacking;  // a character that code page 932 does not have, echoed and stored as "?"
};

}  // namespace

LineInput read_line(char* buffer, std::size_t size) {
  Machine& m = machine();
  LineInput result;
  buffer[0] = 0;
  std::vector<EchoedChar> echoed;
  m.line_input_active = true;
  m.line_room = size - 1;
  host::set_text_input_cell(m.text_column, m.text_row);
  touch_screen();
  for (;;) {
    int byte = wait_key();
    if (byte == enter_key || byte == '\n') break;
    if (byte == backspace_key) {
      if (echoed.empty()) continue;
      EchoedChar last = echoed.back();
      echoed.pop_back();
      result.length -= last.bytes;
      buffer[result.length] = 0;
      m.line_room = size - 1 - result.length;
      erase_text_cell(last.column, last.row);
      m.text_column = last.column;
      m.text_row = last.row;
      host::set_text_input_cell(m.text_column, m.text_row);
      continue;
    }
    if (byte < 0x20) continue;
    const bool lacking = byte == lacking_character_key;
    if (lacking) byte = '?';
    int trail = 0;
    if (is_sjis_lead(static_cast<unsigned char>(byte)) && !m.keyboard.empty()) {
      trail = m.keyboard.front();
      m.keyboard.pop_front();
    }
    std::size_t bytes = trail ? 2 : 1;
    if (result.length + bytes > size - 1) {
      // The buffer is full: the character is refused, not echoed, and the line counts as too long.
      result.overflowed = true;
      continue;
    }
    buffer[result.length] = static_cast<char>(byte);
    if (trail) buffer[result.length + 1] = static_cast<char>(trail);
    result.length += bytes;
    buffer[result.length] = 0;
    m.line_room = size - 1 - result.length;
    if (m.text_column > text_columns || (trail && m.text_column == text_columns)) text_line_feed();
    echoed.push_back({m.text_column, m.text_row, bytes, lacking});
    put_text_char(static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(trail),
                  console_colour_to_palette(m.console_colour));
    host::set_text_input_cell(m.text_column, m.text_row);
  }
  for (const EchoedChar& c : echoed) result.lacking = result.lacking || c.lacking;
  m.line_input_active = false;
  m.line_room = 0;
  m.preedit = {};
  // Enter echoes a line end, as the DOS line input does.
  text_line_feed();
  return result;
}

int dos_console_input() {
  Machine& m = machine();
  service_host(host::Waiting::nothing, false);
  if (m.keyboard.empty()) return 0;
  int byte = m.keyboard.front();
  m.keyboard.pop_front();
  return byte;
}

}  // namespace platform

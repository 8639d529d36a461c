/*
 * Draws Shift-JIS text on the emulated screen and sends messages to the host's streams as UTF-8.
 * console_printf and print_dos_message share console_write, which walks the bytes and advances by
 * however many each escape, control or character used. print_dos_message then repeats its text on
 * standard output, while print_error and tell_terminal leave the screen alone.
 */
#include "platform/machine/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/machine/detail/host_text.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/detail/text_cells.h"
#include "platform/machine/display.h"
#include "platform/text/detail/format.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

constexpr char escape = 27;

// Handles the escape sequence that starts at text[i] (the ESC); returns its length. Only the
// sequences the game writes have an effect; others are swallowed like the console would.
std::size_t apply_escape(const std::string& text, std::size_t i) {
  std::size_t k = i + 1;
  // An ESC without a bracket after it counts as one byte, so whatever follows is read as usual.
  if (k >= text.size() || text[k] != '[') return k - i;
  ++k;
  std::size_t parameters = k;
  while (k < text.size() && !(text[k] >= 0x40 && text[k] <= 0x7E)) ++k;
  // An unfinished sequence swallows the rest of the text; nothing is carried over to the next
  // call.
  if (k >= text.size()) return k - i;
  std::string body = text.substr(parameters, k - parameters);
  char final_byte = text[k];
  if (final_byte == 'K' && body == "2") erase_text_row(machine().text_row);
  if (body == ">1" && final_byte == 'h') set_function_key_line(0);
  if (body == ">1" && final_byte == 'l') set_function_key_line(1);
  // For ESC "[2K" the final byte is at i + 3, so the length is 4 and the caller resumes after the
  // K.
  return k + 1 - i;
}

void console_write(const std::string& text) {
  int colour = console_colour_to_palette(machine().console_colour);
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<std::uint8_t>(text[i]);
    if (b == escape) {
      i += apply_escape(text, i);
    } else if (b == '\n') {
      text_line_feed();
      ++i;
    } else if (b == '\r') {
      machine().text_column = 1;
      ++i;
    } else if (b < 0x20) {
      ++i;  // the bell and other controls show nothing
    } else {
      i += put_sjis_char(text, i, colour);
    }
  }
}

void write_host(std::FILE* stream, const char* text, bool whole_line) {
  std::string utf8 = sjis_to_utf8(text);
  // Empty text becomes a bare newline; text already ending in one gets no second.
  if (whole_line && (utf8.empty() || utf8.back() != '\n')) utf8 += '\n';
  write_host_text(stream, utf8);
}

}  // namespace

void console_printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = format_text(format, arguments);
  va_end(arguments);
  console_write(text);
}

void print_dos_message(const char* text) {
  console_write(text);
  write_host(stdout, text, false);
}

void print_error(const char* text) {
  write_host(stderr, text, false);
}

void tell_terminal(const char* text) {
  write_host(stdout, text, true);
}

}  // namespace platform

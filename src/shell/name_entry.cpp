#include "shell/name_entry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "mouse/keyboard.h"
#include "platform/dos/files.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/machine/line_input.h"
#include "rules/characters.h"
#include "shell/state.h"
#include "widgets/panel.h"
#include "widgets/speech.h"
#include "words/dictionary_file.h"

namespace shell {
namespace {

constexpr int longest_name = 4;

// The name entry's line: 19 bytes of typed text and the zero.
constexpr std::size_t name_buffer_bytes = 20;

// A name fit for player_name and, with ".dic", for a file in the current directory: at most four
// characters, no more bytes than player_name holds (a lead byte left without its second byte is
// not counted, but would not fit), no single-byte "\", "/" or ":", which would name another
// directory or a drive, and one whose dictionary file the host can name (Windows keeps "con.dic"
// and the like for its devices).
bool acceptable_name(const char* name, platform::LineInput line) {
  // A character Shift-JIS lacks became "?": three such names would share one file "?.dic".
  if (line.overflowed || line.lacking) return false;
  if (std::strlen(name) >= player_name.size()) return false;
  if (rules::count_characters(name) > longest_name) return false;
  // A name of no characters makes no file: the shared dictionary is played.
  if (rules::count_characters(name) > 0 && !platform::usable_file_name((std::string(name) + ".dic").c_str()))
    return false;
  for (std::size_t length; (length = rules::character_length(name)) != 0; name += length) {
    if (length == 1 && (*name == '\\' || *name == '/' || *name == ':')) return false;
  }
  return true;
}

template <std::size_t N>
void copy_name(std::array<char, N>& field, const char* text) {
  field.fill(0);
  std::memcpy(field.data(), text, std::min(std::strlen(text), N - 1));
}

}  // namespace

void enter_player_name() {
  std::array<char, name_buffer_bytes> name{};
  platform::set_text_cursor(1);
  mouse::flush_keyboard();
  platform::fep_on();
  widgets::Rect outer = {180, 420, 192, 272, nullptr};
  widgets::Rect field = {200, 400, 212, 252, nullptr};
  widgets::open_panel(outer, "UP");
  widgets::draw_pressed_panel(field, "DOWN", platform::palette_blue);
  for (;;) {
    widgets::clear_rows(15, 16);
    mouse::flush_keyboard();
    widgets::say(widgets::message(24), 5);
    platform::set_text_position(30, 15);
    platform::set_console_colour(platform::console_yellow);
    platform::LineInput line = platform::read_line(name.data(), name.size());
    if (acceptable_name(name.data(), line)) break;
  }
  widgets::clear_rows(15, 16);
  platform::fep_off();
  platform::set_console_colour(platform::console_white);
  platform::set_text_cursor(0);
  widgets::close_panel(outer);
  if (rules::count_characters(name.data()) == 0) return;
  copy_name(player_name, name.data());
  copy_name(words::dictionary_file_name, name.data());
  // Room is certain: the name took at most 8 of the 12 bytes.
  std::strcat(words::dictionary_file_name.data(), ".dic");
}

}  // namespace shell

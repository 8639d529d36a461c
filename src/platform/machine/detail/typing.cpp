#include "platform/machine/detail/typing.h"

#include <algorithm>

#include "platform/machine/detail/machine.h"
#include "platform/machine/line_input.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

// Characters in Shift-JIS text: every UTF-8 character became exactly one of them.
int count_characters(const std::string& sjis) {
  int count = 0;
  for (std::size_t i = 0; i < sjis.size(); ++count) i += sjis_char_bytes(sjis, i);
  return count;
}

}  // namespace

void receive_composition(std::string_view utf8, int cursor, int selected) {
  Composition& c = machine().preedit;
  c.text = utf8_to_sjis(utf8);
  int length = count_characters(c.text);
  c.cursor = cursor < 0 || cursor > length ? -1 : cursor;
  c.selected = c.cursor < 0 || selected < 0 ? 0 : std::min(selected, length - c.cursor);
  touch_screen();
}

void receive_text(std::string_view utf8) {
  Machine& m = machine();
  // A character Shift-JIS lacks is marked, so that the line editor can tell it from a typed "?".
  for (char c : utf8_to_sjis(utf8, static_cast<char>(lacking_character_key)))
    m.keyboard.push_back(static_cast<std::uint8_t>(c));
  m.preedit = {};
  touch_screen();
}

void receive_edit_key(EditKey key) {
  Machine& m = machine();
  if (!m.preedit.empty()) return;
  m.keyboard.push_back(key == EditKey::enter ? enter_key : backspace_key);
}

}  // namespace platform

#include "rules/teaching.h"

#include <array>

#include "mouse/pointer.h"
#include "rules/computer_answer.h"
#include "rules/word_entry.h"
#include "widgets/speech.h"
#include "words/dictionary_file.h"
#include "words/word_list.h"

namespace rules {
namespace {

// A taught compound goes behind every entry, learned ones included, so it is saved last. When
// memory ran out it is not added, and nothing says so.
void append_entry(const char* compound, const char* reading) {
  words::WordEntry* last = &words::word_list;
  while (last->next != nullptr) last = last->next;
  words::insert_after(last, compound, reading);
}

}  // namespace

void teach_after_loss(const char* compound, const char* reading) {
  std::array<char, text_buffer_bytes> taught_compound{};
  std::array<char, text_buffer_bytes> taught_reading{};
  widgets::say(widgets::message(7), 5);
  mouse::wait_click();
  // The player's compound stands in the computer's box, in magenta, as the one to continue; the
  // request replaces the computer's message 5 before anything waits.
  show_computer_compound(compound, reading);
  widgets::say(widgets::message(10), 5);
  for (;;) {
    enter_word(taught_compound.data(), taught_reading.data());
    TurnResult code = check_taught_compound(taught_compound.data(), compound);
    if (code == play_goes_on) break;
    widgets::say(widgets::message(code == chain_broken ? 11 : 12), 5);
  }
  append_entry(taught_compound.data(), taught_reading.data());
}

void teach_from_menu() {
  std::array<char, text_buffer_bytes> compound{};
  std::array<char, text_buffer_bytes> reading{};
  enter_word(compound.data(), reading.data());
  if (compound[0] == 0) return;
  if (already_known(compound.data()) == compound_repeated) {
    widgets::say(widgets::message(13), 5);
    mouse::wait_click();
    return;
  }
  append_entry(compound.data(), reading.data());
  words::save_new_entries();
}

}  // namespace rules

#include "rules/computer_answer.h"

#include <cstring>

#include "platform/dos/random.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "rules/characters.h"
#include "widgets/speech.h"
#include "words/first_character_index.h"
#include "words/word_list.h"

namespace rules {
namespace {

using words::saved_count;
using words::word_list;
using words::WordEntry;

// Copies text into a caller's buffer. Entries read from a file may be longer than any typed
// line; such a text is cut at a character boundary so that it never runs past the buffer.
void copy_text(char* buffer, const char* text) {
  std::size_t length = 0;
  for (std::size_t step;
       (step = character_length(text + length)) != 0 && length + step < text_buffer_bytes;) {
    length += step;
  }
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

// A draw of the game's generator over its full range (31 bits), reduced to 1..count.
std::size_t draw_position(std::size_t count) {
  return static_cast<std::size_t>(platform::random_draw()) % count + 1;
}

// Equal first bytes: a cheap test ahead of the character walk, which a million entries make worth
// having. Texts that differ here differ in their first character.
bool starts_alike(const char* a, const char* b) {
  return a[0] == b[0];
}

// Equal compounds, character by character. The first bytes rule out most pairs, but not a pair
// in which one compound has no character at all: an empty one equals one that is a lone lead byte.
bool same_compound(const char* a, const char* b) {
  return (starts_alike(a, b) || character_length(a) == 0 || character_length(b) == 0) && same_text(a, b);
}

// The first entry behind head whose compound equals compound (only among those played in this
// game, with only_used), or null.
WordEntry* find_entry(WordEntry& head, const char* compound, bool only_used) {
  for (WordEntry* entry = head.next; entry != nullptr; entry = entry->next) {
    if ((!only_used || entry->used == 1) && same_compound(entry->compound, compound)) return entry;
  }
  return nullptr;
}

// The first entry of the whole list whose compound equals compound (only among those played in
// this game, with only_used), or null: the indexed saved part first, then the rest of the list.
WordEntry* find_in_list(const char* compound, bool only_used) {
  if (!words::index_saved_part()) return find_entry(word_list, compound, only_used);
  for (words::EntrySpan span = words::indexed_entries(words::first_character_code(compound));
       span.first != span.last; ++span.first) {
    WordEntry* entry = *span.first;
    if ((!only_used || entry->used == 1) && same_compound(entry->compound, compound)) return entry;
  }
  return find_entry(*words::last_indexed_entry(), compound, only_used);
}

// True when compound begins with the character at last (null: a compound without a character).
bool continues(const char* compound, const char* last) {
  return last != nullptr && starts_alike(compound, last) && same_character(compound, last);
}

// The n-th entry behind head, counting from 1.
WordEntry* nth_entry(WordEntry& head, std::size_t n) {
  WordEntry* entry = &head;
  while (n-- > 0 && entry->next != nullptr) entry = entry->next;
  return entry;
}

// The player's compound, not found in the saved part: when pending from a save that failed, the
// same compound is marked played where it stands, so that the list and the file hold it once;
// when new, it is learned behind the saved part, played already, and no candidate in this game.
void learn_player_compound(WordEntry* last_saved, bool found, const char* player_compound,
                           const char* player_reading) {
  if (found) return;
  if (WordEntry* pending = find_entry(*last_saved, player_compound, false)) {
    pending->used = 1;
    return;
  }
  WordEntry* learned = words::insert_after(last_saved, player_compound, player_reading);
  if (learned != nullptr) learned->used = 1;
}

// The computer's answer by walking the list, when memory for the index ran out.
TurnResult walk_for_answer(const char* player_compound, const char* player_reading, char* compound,
                           char* reading) {
  // One walk of the saved part does the work of two: the player's compound is marked where it
  // first stands, before that entry's own candidate test, and every unplayed entry that continues
  // the chain is copied to the front of the candidates (so they stand in reverse list order).
  // Marking changes no entry that was tested before it, so this is what two walks would give. A
  // copy that cannot be stored is simply not a candidate.
  const char* last = last_character(player_compound);
  WordEntry candidates;
  std::size_t count = 0;
  WordEntry* last_saved = &word_list;
  bool found = false;
  for (std::size_t i = 0; i < saved_count && last_saved->next != nullptr; ++i) {
    WordEntry* entry = last_saved = last_saved->next;
    if (!found && same_compound(entry->compound, player_compound)) {
      entry->used = 1;
      found = true;
    }
    if (entry->used != 1 && continues(entry->compound, last) &&
        words::insert_after(&candidates, entry->compound, entry->reading) != nullptr) {
      ++count;
    }
  }
  learn_player_compound(last_saved, found, player_compound, player_reading);
  if (count == 0) return no_answer;

  const WordEntry* answer = nth_entry(candidates, draw_position(count));
  copy_text(compound, answer->compound);
  copy_text(reading, answer->reading);
  if (WordEntry* played = find_entry(word_list, answer->compound, false)) played->used = 1;
  words::clear_list(&candidates);
  return play_goes_on;
}

}  // namespace

void prepare_game() {
  widgets::say(widgets::message(4), 5);
  platform::show_screen_now();
  // saved_count already counts what the file holds: entries that a failed save left pending stay
  // behind it, so that the next save writes them too.
  for (WordEntry* entry = word_list.next; entry != nullptr; entry = entry->next) entry->used = 0;
  // The index of the saved part, made here while the message stands rather than on the first turn.
  words::index_saved_part();
}

TurnResult choose_opening(char* compound, char* reading) {
  if (saved_count == 0) return no_answer;
  WordEntry* opening = nth_entry(word_list, draw_position(saved_count));
  opening->used = 1;
  copy_text(compound, opening->compound);
  copy_text(reading, opening->reading);
  return play_goes_on;
}

void show_computer_compound(const char* compound, const char* reading) {
  widgets::clear_rows(7, 10);
  widgets::say(widgets::message(5), 5);
  platform::set_text_position(28, 7);
  platform::set_console_colour(platform::console_magenta);
  platform::console_printf("%s\n", compound);
  platform::set_text_position(28, 10);
  platform::console_printf("%s\n", reading);
  platform::set_console_colour(platform::console_white);
}

TurnResult breaks_chain(const char* compound, const char* previous) {
  return continues(compound, last_character(previous)) ? play_goes_on : chain_broken;
}

TurnResult already_played(const char* compound) {
  return find_in_list(compound, true) != nullptr ? compound_repeated : play_goes_on;
}

TurnResult already_known(const char* compound) {
  return find_in_list(compound, false) != nullptr ? compound_repeated : play_goes_on;
}

TurnResult check_player_compound(const char* player_compound, const char* computer_compound) {
  if (breaks_chain(player_compound, computer_compound) != play_goes_on) return chain_broken;
  return already_played(player_compound);
}

TurnResult check_taught_compound(const char* taught_compound, const char* last_compound) {
  if (breaks_chain(taught_compound, last_compound) != play_goes_on) return chain_broken;
  return already_known(taught_compound);
}

TurnResult computer_answer(const char* player_compound, const char* player_reading, char* compound,
                           char* reading) {
  widgets::say(widgets::message(6), 5);
  platform::show_screen_now();
  if (!words::index_saved_part()) return walk_for_answer(player_compound, player_reading, compound, reading);

  // The walk of the saved part, through the index: the player's compound is looked for among the
  // entries that begin as it does, and the candidates among those that begin with its last
  // character, each in list order, so that the same entries are marked and counted.
  WordEntry* last_saved = words::last_indexed_entry();
  bool found = false;
  for (words::EntrySpan span = words::indexed_entries(words::first_character_code(player_compound));
       span.first != span.last; ++span.first) {
    if (same_compound((*span.first)->compound, player_compound)) {
      (*span.first)->used = 1;
      found = true;
      break;
    }
  }
  learn_player_compound(last_saved, found, player_compound, player_reading);

  const char* last = last_character(player_compound);
  if (last == nullptr) return no_answer;
  const words::EntrySpan candidates = words::indexed_entries(words::first_character_code(last));
  auto candidate = [last](const WordEntry* entry) {
    return entry->used != 1 && continues(entry->compound, last);
  };
  std::size_t count = 0;
  for (WordEntry* const* at = candidates.first; at != candidates.last; ++at) count += candidate(*at);
  if (count == 0) return no_answer;
  // The k-th candidate of the reversed candidate list is the k-th from the last in list order.
  std::size_t wanted = count - draw_position(count);
  const WordEntry* answer = nullptr;
  for (WordEntry* const* at = candidates.first; answer == nullptr; ++at) {
    if (candidate(*at) && wanted-- == 0) answer = *at;
  }
  copy_text(compound, answer->compound);
  copy_text(reading, answer->reading);
  if (WordEntry* played = find_in_list(answer->compound, false)) played->used = 1;
  return play_goes_on;
}

}  // namespace rules

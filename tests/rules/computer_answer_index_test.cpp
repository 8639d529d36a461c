// The computer's searches through the first-character index give what the walks in list order
// give: on thousands of random dictionaries and games, the same answers from the same draws, the
// same results of already_played and already_known, and the same list with the same marks, while
// compounds are learned, taught, saved and linked in among the indexed entries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/characters.h"
#include "rules/computer_answer.h"
#include "words/word_list.h"

namespace {

using words::saved_count;
using words::word_list;
using words::WordEntry;

// The walks: the searches as plain walks of the list from its first entry.
WordEntry* walk_find(WordEntry* from, const char* compound, bool only_used) {
  for (WordEntry* entry = from->next; entry != nullptr; entry = entry->next) {
    if ((!only_used || entry->used == 1) && rules::same_text(entry->compound, compound)) return entry;
  }
  return nullptr;
}

// Into a game buffer as the game copies: whole characters (a lone lead byte at the end is none).
void copy_characters(char* buffer, const char* text) {
  std::size_t length = 0;
  for (std::size_t step; (step = rules::character_length(text + length)) != 0;) length += step;
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

rules::TurnResult walk_answer(const char* player_compound, const char* player_reading, char* compound,
                              char* reading) {
  WordEntry* last_saved = &word_list;
  WordEntry* found = nullptr;
  std::vector<WordEntry*> candidates;
  for (std::size_t i = 0; i < saved_count && last_saved->next != nullptr; ++i) {
    last_saved = last_saved->next;
    if (found == nullptr && rules::same_text(last_saved->compound, player_compound)) {
      found = last_saved;
      found->used = 1;
    }
  }
  if (found == nullptr) {
    if (WordEntry* pending = walk_find(last_saved, player_compound, false)) {
      pending->used = 1;
    } else if (WordEntry* learned = words::insert_after(last_saved, player_compound, player_reading)) {
      learned->used = 1;
    }
  }
  WordEntry* entry = word_list.next;
  for (std::size_t i = 0; i < saved_count && entry != nullptr; ++i, entry = entry->next) {
    if (entry->used != 1 && rules::breaks_chain(entry->compound, player_compound) == rules::play_goes_on)
      candidates.push_back(entry);
  }
  if (candidates.empty()) return rules::no_answer;
  std::size_t k = static_cast<std::size_t>(std::rand()) % candidates.size() + 1;
  const WordEntry* answer = candidates[candidates.size() - k];
  copy_characters(compound, answer->compound);
  copy_characters(reading, answer->reading);
  walk_find(&word_list, answer->compound, false)->used = 1;
  return rules::play_goes_on;
}

// Texts from a few characters, so that compounds often begin and end alike or are equal: three
// kanji, an ASCII letter, and a lead byte that may end the text alone.
std::string random_text(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"\x93\xfa", "\x96\x7b", "\x8c\xfb", "A", "\x93"};
  std::string text;
  int length = std::uniform_int_distribution<int>(0, 3)(random);
  for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
  return text;
}

// What a game leaves: every result, and the list with its marks after each step.
std::vector<std::string> play(unsigned seed, bool through_index) {
  std::mt19937 random(seed);
  std::srand(seed);
  std::vector<std::string> trace;
  WordEntry* place = &word_list;
  int entries = std::uniform_int_distribution<int>(0, 40)(random);
  for (int i = 0; i < entries; ++i) place = words::insert_after(place, random_text(random).c_str(), "r");
  saved_count = static_cast<std::size_t>(entries);
  rules::prepare_game();
  for (int step = 0; step < 30; ++step) {
    // Half the time a compound of the list, else any text.
    std::string text = random_text(random);
    std::size_t length = 0;
    for (WordEntry* e = word_list.next; e != nullptr; e = e->next) ++length;
    if (length > 0 && random() % 2 == 0) {
      WordEntry* e = word_list.next;
      for (std::size_t n = random() % length; n > 0; --n) e = e->next;
      text = e->compound;
    }
    char compound[rules::text_buffer_bytes] = "-";
    char reading[rules::text_buffer_bytes] = "-";
    switch (random() % 8) {
      case 0:
      case 1:
      case 2: {
        rules::TurnResult result = through_index
                                       ? rules::computer_answer(text.c_str(), "r", compound, reading)
                                       : walk_answer(text.c_str(), "r", compound, reading);
        trace.push_back("answer " + std::to_string(result) + " " + compound + " " + reading);
        break;
      }
      case 3:
        trace.push_back("played " +
                        std::to_string(through_index ? rules::already_played(text.c_str())
                                                     : (walk_find(&word_list, text.c_str(), true) ? 2 : 0)));
        break;
      case 4:
        trace.push_back("known " +
                        std::to_string(through_index ? rules::already_known(text.c_str())
                                                     : (walk_find(&word_list, text.c_str(), false) ? 2 : 0)));
        break;
      case 5: {  // taught: appended at the end
        WordEntry* last = &word_list;
        while (last->next != nullptr) last = last->next;
        words::insert_after(last, text.c_str(), "t");
        break;
      }
      case 6:  // saved: everything is in the file now
        saved_count = length;
        break;
      case 7: {  // linked in behind any entry, the head record included
        WordEntry* behind = &word_list;
        for (std::size_t n = length > 0 ? random() % (length + 1) : 0; n > 0; --n) behind = behind->next;
        words::insert_after(behind, text.c_str(), "i");
        if (random() % 2 == 0) saved_count = length + 1;
        break;
      }
    }
    std::string list;
    for (const WordEntry* e = word_list.next; e != nullptr; e = e->next)
      list += std::string(e->compound) + "/" + std::to_string(e->used) + " ";
    trace.push_back(list);
    if (random() % 10 == 0) rules::prepare_game();
  }
  words::clear_list(&word_list);
  saved_count = 0;
  return trace;
}

TEST(AnswerIndex, GivesWhatTheWalksGiveOnRandomDictionariesAndGames) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::vector<std::string> walked = play(seed, false);
    std::vector<std::string> indexed = play(seed, true);
    std::size_t step = 0;
    while (step < walked.size() && step < indexed.size() && walked[step] == indexed[step]) ++step;
    ASSERT_EQ(step, walked.size()) << "seed " << seed << ": after " << (step > 0 ? walked[step - 1] : "")
                                   << "\n walked  " << (step < walked.size() ? walked[step] : "(end)")
                                   << "\n indexed " << (step < indexed.size() ? indexed[step] : "(end)");
    ASSERT_EQ(indexed.size(), walked.size()) << "seed " << seed;
  }
}

}  // namespace

#pragma once
// The computer's vocabulary while a dictionary is in use: a singly linked list of heap entries
// behind a head record, in file order and then as play added them, and the count that divides
// the entries the dictionary file holds from those still to be written.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace words {

// One compound with its reading. The entry owns its two strings (one zero-filled record with it,
// carved from the list's large blocks).
struct WordEntry {
  char* compound = nullptr;   // Shift-JIS kanji, zero-terminated
  char* reading = nullptr;    // Shift-JIS hiragana, zero-terminated
  WordEntry* prev = nullptr;  // the entry it was linked in behind; set once, never followed
  WordEntry* next = nullptr;  // the following entry; null in the last
  std::int16_t used = 0;      // 1 while the compound has been played in the current game
  bool indexed = false;  // filed in the first-character index of the saved part (first_character_index.h)
};

// The head of the dictionary's list: only its next (the first entry) is used.
extern WordEntry word_list;

// Entries at the front of word_list that the dictionary file already holds; the list always
// holds at least this many. A count, not 16 bits: an imported dictionary easily passes 65,535.
extern std::size_t saved_count;

// Links a new entry holding copies of compound and reading in directly behind entry (any entry
// or a head record) and returns it, so that appending callers keep it as the next place. Null
// when memory ran out; the list and all memory are then as before the call.
WordEntry* insert_after(WordEntry* entry, const char* compound, const char* reading);

// The same for a caller that already knows the strings' lengths (the loader, a million times in
// a row): the copies are exactly those bytes, each followed by a zero.
WordEntry* insert_after(WordEntry* entry, std::string_view compound, std::string_view reading);

// Releases every entry behind head with its strings and leaves the list empty (head's next and
// prev null). Walks, never recurses, so a list of millions is fine.
void clear_list(WordEntry* head);

}  // namespace words

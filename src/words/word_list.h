#pragma once
// The computer's vocabulary while a dictionary is in use: a singly linked list of heap entries
// behind a head record, in file order and then as play added them, and the count that divides
// the entries the dictionary file holds from those still to be written.
#include <cstddef>
#include <cstdint>

namespace words {

// One compound with its reading: 40 bytes, carved from the list's large blocks. An entry added
// with insert_after owns its two strings (copies in one record with it); an entry of the loaded
// file points into the file's text, which the list keeps for as long as it holds them.
struct WordEntry {
  const char* compound = nullptr;  // Shift-JIS kanji, zero-terminated
  const char* reading = nullptr;   // Shift-JIS hiragana, zero-terminated
  WordEntry* prev = nullptr;       // the entry it was linked in behind; set once, never followed
  WordEntry* next = nullptr;       // the following entry; null in the last
  std::int16_t used = 0;           // 1 while the compound has been played in the current game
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

// Called by load_dictionary, before it links in the entries of a text it read: word_list keeps
// text (memory from std::malloc, now the list's) until clear_list(&word_list) releases it after
// the entries. False when memory ran out: text is then released, and nothing else changed.
bool keep_text(char* text);

// Called by load_dictionary, a million times in a row: links a new entry in behind entry (of
// word_list) whose strings are compound and reading where they stand, in a text that word_list
// keeps, not copies. Null when memory ran out; the list and all memory are then as before.
WordEntry* insert_in_place(WordEntry* entry, const char* compound, const char* reading);

// Releases every entry behind head with its strings (for word_list, the kept texts after them)
// and leaves the list empty (head's next and prev null). Walks, never recurses, so a list of millions is
// fine.
void clear_list(WordEntry* head);

}  // namespace words

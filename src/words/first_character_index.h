#pragma once
// The saved part of word_list (its first saved_count entries) by the first characters of their
// compounds, so that the computer's searches look at the entries beginning with one character
// instead of walking a million: for each character its entries in list order, which is what a
// walk of the saved part finds, in the order it finds them. Built by the first search after a
// load, a save or prepare_game changed what the saved part holds; insert_after and clear_list drop
// it when they change the indexed entries (an entry linked in among them, the list cleared), and
// the next search builds it again.
#include <cstddef>
#include <cstdint>

#include "words/word_list.h"

namespace words {

// The entries of the indexed part whose compound begins with one character, in list order.
struct EntrySpan {
  WordEntry* const* first = nullptr;
  WordEntry* const* last = nullptr;  // one past the last
};

// The code the index files a compound under: the lead byte times 256 plus the trail byte of a
// double-byte first character, the byte of a single-byte one, 0 for a compound without a
// character. Two compounds whose first characters are equal (rules/characters.h) share it.
std::uint16_t first_character_code(const char* text);

// Called by the game rules before a search of the saved part: makes the index cover the first
// saved_count entries of word_list (all of them in a shorter list). False, with no index, when
// memory for it ran out; the caller then walks the list.
bool index_saved_part();

// After index_saved_part: the indexed entries filed under code, and the last indexed entry (the
// head record when there is none), behind which the rest of the list begins.
EntrySpan indexed_entries(std::uint16_t code);
WordEntry* last_indexed_entry();

// Called by insert_after before it links a new entry in behind entry, and by clear_list for its
// head: drops the index when the indexed part of word_list changes.
void note_insertion_behind(const WordEntry* entry);
void note_list_cleared(const WordEntry* head);

}  // namespace words

#include "words/first_character_index.h"

#include <algorithm>
#include <new>

namespace words {
namespace {

constexpr std::size_t codes = 0x10000;

// starts[code] to starts[code + 1]: where the entries filed under code stand in entries.
std::uint32_t* starts = nullptr;
WordEntry** entries = nullptr;
std::size_t capacity = 0;
std::size_t covered = 0;             // entries indexed: the first ones of word_list
WordEntry* first_covered = nullptr;  // word_list.next when the index was built
WordEntry* last_covered = nullptr;   // the last of them, or the head record
bool valid = false;

bool is_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void drop_index() {
  valid = false;
}

}  // namespace

std::uint16_t first_character_code(const char* text) {
  auto lead = static_cast<unsigned char>(text[0]);
  if (!is_lead_byte(lead)) return lead;
  auto trail = static_cast<unsigned char>(text[1]);
  // A lead byte right before the zero ends the text: no character.
  return trail == 0 ? 0 : static_cast<std::uint16_t>(lead << 8 | trail);
}

bool index_saved_part() {
  if (valid && covered == saved_count && first_covered == word_list.next) return true;
  valid = false;
  std::size_t count = 0;
  for (WordEntry* entry = word_list.next; entry != nullptr && count < saved_count; entry = entry->next)
    ++count;
  if (starts == nullptr) starts = new (std::nothrow) std::uint32_t[codes + 1];
  if (count > capacity) {
    delete[] entries;
    capacity = 0;
    entries = new (std::nothrow) WordEntry*[count];
    if (entries != nullptr) capacity = count;
  }
  if (starts == nullptr || (count > 0 && entries == nullptr)) return false;
  std::fill(starts, starts + codes + 1, 0);
  WordEntry* entry = word_list.next;
  for (std::size_t i = 0; i < count; ++i, entry = entry->next)
    ++starts[first_character_code(entry->compound) + 1];
  for (std::size_t code = 1; code <= codes; ++code) starts[code] += starts[code - 1];
  // Filled in list order, each code's place moving on; afterwards every start has moved to the
  // next code's, and the starts are put back.
  last_covered = &word_list;
  for (std::size_t i = 0; i < count; ++i) {
    last_covered = last_covered->next;
    last_covered->indexed = true;
    entries[starts[first_character_code(last_covered->compound)]++] = last_covered;
  }
  for (std::size_t code = codes; code > 0; --code) starts[code] = starts[code - 1];
  starts[0] = 0;
  covered = count;
  first_covered = word_list.next;
  valid = true;
  return true;
}

EntrySpan indexed_entries(std::uint16_t code) {
  return {entries + starts[code], entries + starts[code + 1]};
}

WordEntry* last_indexed_entry() {
  return last_covered;
}

void note_insertion_behind(const WordEntry* entry) {
  if (!valid) return;
  // Behind the last indexed entry (a compound learned behind the saved part, a taught one at the
  // end) the indexed part stays as it is.
  if (entry == last_covered) return;
  if (entry == &word_list || entry->indexed) drop_index();
}

void note_list_cleared(const WordEntry* head) {
  if (head == &word_list) drop_index();
}

}  // namespace words

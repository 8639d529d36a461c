#include "words/word_list.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace words {

WordEntry word_list;
std::size_t saved_count = 0;

WordEntry* insert_after(WordEntry* entry, const char* compound, const char* reading) {
  std::size_t compound_bytes = std::strlen(compound) + 1;
  std::size_t reading_bytes = std::strlen(reading) + 1;
  // One zero-filled block for the record and both strings: a million entries cost a third of the
  // allocations, and the entry still owns its strings and releases them with itself.
  void* block = std::calloc(1, sizeof(WordEntry) + compound_bytes + reading_bytes);
  if (block == nullptr) return nullptr;
  auto* fresh = new (block) WordEntry;
  fresh->compound = static_cast<char*>(block) + sizeof(WordEntry);
  fresh->reading = fresh->compound + compound_bytes;
  std::memcpy(fresh->compound, compound, compound_bytes);
  std::memcpy(fresh->reading, reading, reading_bytes);
  fresh->prev = entry;
  fresh->next = entry->next;
  entry->next = fresh;
  return fresh;
}

void clear_list(WordEntry* head) {
  if (head->next == nullptr) return;
  for (WordEntry* entry = head->next; entry != nullptr;) {
    WordEntry* following = entry->next;
    entry->~WordEntry();
    std::free(entry);
    entry = following;
  }
  head->next = nullptr;
  head->prev = nullptr;
}

}  // namespace words

#include "words/word_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "words/first_character_index.h"

namespace words {

WordEntry word_list;
std::size_t saved_count = 0;

namespace {

// Entries are carved from blocks of a megabyte: a million loaded entries cost forty allocations
// instead of a million, and no allocator header apiece. An entry record is the WordEntry, followed
// by its two strings, zero-filled, when it owns them. Each block counts its live entries; when the last one
// is released the block goes back (or, if it is the block being filled, is filled again from its start).
constexpr std::size_t block_bytes = std::size_t{1} << 20;

struct Block {
  std::size_t size;  // bytes of the whole block, this header included
  std::size_t used;  // bytes handed out, this header included
  std::size_t live;  // entries carved from it and not yet released
};

constexpr std::size_t header_bytes =
    (sizeof(Block) + alignof(WordEntry) - 1) / alignof(WordEntry) * alignof(WordEntry);

// Every block, in address order, so that a released entry finds its own; and the one that new
// entries are carved from. A record too large for a block gets a block of its own.
Block** blocks = nullptr;
std::size_t block_count = 0;
std::size_t block_capacity = 0;
Block* filling = nullptr;

char* start_of(Block* block) {
  return reinterpret_cast<char*>(block);
}

// A new block of size bytes, registered; null (nothing changed) when memory ran out.
Block* new_block(std::size_t size) {
  if (block_count == block_capacity) {
    std::size_t capacity = std::max<std::size_t>(64, block_capacity * 2);
    void* grown = std::realloc(static_cast<void*>(blocks), capacity * sizeof(Block*));
    if (grown == nullptr) return nullptr;
    blocks = static_cast<Block**>(grown);
    block_capacity = capacity;
  }
  void* memory = std::malloc(size);
  if (memory == nullptr) return nullptr;
  auto* block = new (memory) Block{size, header_bytes, 0};
  Block** place = std::upper_bound(blocks, blocks + block_count, block);
  std::memmove(place + 1, place, static_cast<std::size_t>(blocks + block_count - place) * sizeof(Block*));
  *place = block;
  ++block_count;
  return block;
}

void free_block(Block* block) {
  Block** place = std::lower_bound(blocks, blocks + block_count, block);
  std::memmove(place, place + 1, static_cast<std::size_t>(blocks + block_count - place - 1) * sizeof(Block*));
  --block_count;
  std::free(block);
}

// Room for one entry record, not yet filled; null when memory ran out.
void* take(std::size_t bytes) {
  Block* block = filling;
  if (bytes > block_bytes - header_bytes) {
    block = new_block(header_bytes + bytes);
  } else if (block == nullptr || block->used + bytes > block->size) {
    block = new_block(block_bytes);
    if (block != nullptr) {
      if (filling != nullptr && filling->live == 0) free_block(filling);
      filling = block;
    }
  }
  if (block == nullptr) return nullptr;
  char* record = start_of(block) + block->used;
  block->used += bytes;
  ++block->live;
  return record;
}

// The block a record was carved from: the last block that starts at or before it.
Block* block_of(const void* record, Block* guess) {
  const char* at = static_cast<const char*>(record);
  if (guess != nullptr && at >= start_of(guess) && at < start_of(guess) + guess->used) return guess;
  Block** after = std::upper_bound(blocks, blocks + block_count, at, [](const char* address, Block* block) {
    return address < start_of(block);
  });
  return *(after - 1);
}

// The texts that loaded entries of word_list point into, released after them.
char** kept_texts = nullptr;
std::size_t kept_count = 0;
std::size_t kept_capacity = 0;

// Fills in a new entry's strings and links it in behind entry; returns it.
WordEntry* link_in(WordEntry* fresh, WordEntry* entry, const char* compound, const char* reading) {
  fresh->compound = compound;
  fresh->reading = reading;
  fresh->prev = entry;
  fresh->next = entry->next;
  entry->next = fresh;
  return fresh;
}

// Releases one record; returns its block, or null when the block itself went back.
Block* release(WordEntry* entry, Block* guess) {
  Block* block = block_of(entry, guess);
  entry->~WordEntry();
  if (--block->live > 0) return block;
  if (block == filling) {
    block->used = header_bytes;
    return block;
  }
  free_block(block);
  return nullptr;
}

}  // namespace

WordEntry* insert_after(WordEntry* entry, const char* compound, const char* reading) {
  note_insertion_behind(entry);
  const std::size_t compound_bytes = std::strlen(compound) + 1;
  const std::size_t reading_bytes = std::strlen(reading) + 1;
  std::size_t bytes = sizeof(WordEntry) + compound_bytes + reading_bytes;
  bytes = (bytes + alignof(WordEntry) - 1) / alignof(WordEntry) * alignof(WordEntry);
  // The record and both strings in one zero-filled piece: the entry still owns its strings and
  // releases them with itself.
  void* record = take(bytes);
  if (record == nullptr) return nullptr;
  // Zero-filled as a whole: the entry with its padding, then the bytes that round the record up,
  // before the two strings are copied over all the rest.
  std::memset(record, 0, sizeof(WordEntry));
  std::memset(static_cast<char*>(record) + bytes - alignof(WordEntry), 0, alignof(WordEntry));
  char* strings = static_cast<char*>(record) + sizeof(WordEntry);
  std::memcpy(strings, compound, compound_bytes);
  std::memcpy(strings + compound_bytes, reading, reading_bytes);
  return link_in(new (record) WordEntry, entry, strings, strings + compound_bytes);
}

bool keep_text(char* text) {
  if (kept_count == kept_capacity) {
    const std::size_t capacity = std::max<std::size_t>(4, kept_capacity * 2);
    void* grown = std::realloc(static_cast<void*>(kept_texts), capacity * sizeof(char*));
    if (grown == nullptr) {
      std::free(text);
      return false;
    }
    kept_texts = static_cast<char**>(grown);
    kept_capacity = capacity;
  }
  kept_texts[kept_count++] = text;
  return true;
}

WordEntry* insert_in_place(WordEntry* entry, const char* compound, const char* reading) {
  note_insertion_behind(entry);
  void* record = take(sizeof(WordEntry));
  if (record == nullptr) return nullptr;
  return link_in(new (record) WordEntry{}, entry, compound, reading);
}

void clear_list(WordEntry* head) {
  note_list_cleared(head);
  if (head->next == nullptr) return;
  Block* guess = nullptr;
  for (WordEntry* entry = head->next; entry != nullptr;) {
    WordEntry* following = entry->next;
    guess = release(entry, guess);
    entry = following;
  }
  head->next = nullptr;
  head->prev = nullptr;
  if (head != &word_list) return;
  for (std::size_t i = 0; i < kept_count; ++i) std::free(kept_texts[i]);
  kept_count = 0;
}

}  // namespace words

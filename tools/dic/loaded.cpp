#include "loaded.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "command_files.h"
#include "rules/characters.h"
#include "words/dictionary_reader.h"

namespace dic {

bool load_file(const std::string& path, LoadedFile& file) {
  if (!read_input(path, file.bytes)) return false;
  // What lies behind the first end mark, with every further mark read as a line end, so that
  // entries between a second and a third mark count too.
  const std::size_t end = words::text_length(file.bytes);
  if (end < file.bytes.size()) {
    std::string rest = file.bytes.substr(end + 1);
    std::replace(rest.begin(), rest.end(), words::end_mark, '\n');
    words::read_entries(rest, [&file](const words::Token&) {
      ++file.hidden;
      return true;
    });
  }
  // About one entry per 20 bytes in the game's own files: one allocation for most dictionaries.
  file.entries.reserve(end / 20);
  words::read_entries(file.bytes, [&file](const words::Token& token) {
    file.entries.push_back({token.compound.data(), token.reading.data(), token.line});
    return true;
  });
  return true;
}

std::string_view game_text(const char* text) {
  std::size_t length = 0;
  for (std::size_t step; (step = rules::character_length(text + length)) != 0;) length += step;
  return {text, length};
}

namespace {

// FNV-1a: compounds are a few bytes long, and this spreads them well enough for linear probing.
std::uint32_t hash_text(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Puts text in the first free slot of its probe sequence, or finds it there; true when put.
bool place(std::vector<TextSet::Slot>& slots, const TextSet::Slot& slot) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = slot.hash & mask;; at = (at + 1) & mask) {
    TextSet::Slot& here = slots[at];
    if (here.text == nullptr) {
      here = slot;
      return true;
    }
    if (here.hash == slot.hash && here.length == slot.length &&
        std::memcmp(here.text, slot.text, slot.length) == 0) {
      return false;
    }
  }
}

}  // namespace

void reserve_texts(TextSet& set, std::size_t count) {
  // At most half full: short probe runs even for texts that share their first bytes.
  std::size_t wanted = 16;
  while (wanted < 2 * count) wanted *= 2;
  if (wanted <= set.slots.size()) return;
  std::vector<TextSet::Slot> old = std::exchange(set.slots, std::vector<TextSet::Slot>(wanted));
  for (const TextSet::Slot& slot : old) {
    if (slot.text != nullptr) place(set.slots, slot);
  }
}

void prefetch_text(const TextSet& set, std::string_view text) {
  if (!set.slots.empty()) __builtin_prefetch(&set.slots[hash_text(text) & (set.slots.size() - 1)]);
}

bool insert_text(TextSet& set, std::string_view text) {
  if (text.empty()) {
    if (set.holds_empty) return false;
    set.holds_empty = true;
    ++set.size;
    return true;
  }
  if (2 * (set.size + 1) > set.slots.size()) reserve_texts(set, 2 * set.size + 1);
  if (!place(set.slots, {text.data(), static_cast<std::uint32_t>(text.size()), hash_text(text)}))
    return false;
  ++set.size;
  return true;
}

}  // namespace dic

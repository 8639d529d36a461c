#pragma once
// A whole dictionary file as the game loads it, for the commands that look at every entry: read
// through the game's own reader, so each entry is what load_dictionary puts in the word list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dic {

// One entry of the word list.
struct Entry {
  const char* compound;  // zero-terminated Shift-JIS in LoadedFile::bytes, as insert_after copies it
  const char* reading;   // the same for the reading (empty when the token had one piece)
  std::size_t line;      // 1-based line of the file
};

struct LoadedFile {
  std::string bytes;           // the file's bytes, cut into zero-terminated pieces by the reader
  std::vector<Entry> entries;  // every entry the game loads, in file order
  std::size_t hidden = 0;      // entries the reader finds behind the first end mark: never loaded
};

// Reads path and takes its entries as load_dictionary would; false after a message on standard
// error when the file cannot be read.
bool load_file(const std::string& path, LoadedFile& file);

// The characters of text as the game's comparisons see them: up to its zero, or up to a lead byte
// right before it. Two compounds are the same for the game when these are equal.
std::string_view game_text(const char* text);

// Distinct texts among many, for the counts over a million entries: open addressing over views
// into the file's buffer, with no allocation per text.
struct TextSet {
  // A text by where it stands, with its hash, so that a probe rarely has to look at the text.
  struct Slot {
    const char* text = nullptr;  // null in a free slot
    std::uint32_t length = 0;
    std::uint32_t hash = 0;
  };
  std::vector<Slot> slots;
  bool holds_empty = false;  // the empty text, which has no slot
  std::size_t size = 0;      // texts held
};

// Makes room for count texts, so that the table does not grow on the way.
void reserve_texts(TextSet& set, std::size_t count);

// Starts loading the slot where text would go, so that a loop can insert a text while the slots
// of the next few are on their way from memory (a million compounds hash all over the table).
void prefetch_text(const TextSet& set, std::string_view text);

// Adds text (it must outlive the set) and returns true when the set lacked it.
bool insert_text(TextSet& set, std::string_view text);

}  // namespace dic

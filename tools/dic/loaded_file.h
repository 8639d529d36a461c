#pragma once
// A whole dictionary file as the game loads it, for the commands that look at every entry: read
// through the game's own reader, so each entry is what load_dictionary puts in the word list.
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Which entries are the first of their compound, as the game compares compounds (game_text):
// compound(i) names entry i of count, or is null for an entry left out; first[i] becomes 1 for
// the first entry (in the order of i) of each compound, 0 for the later ones and those left out.
// Returns how many compounds there are. Called by stats, next and merge.
std::size_t mark_first_compounds(std::size_t count, const std::function<const char*(std::size_t)>& compound,
                                 std::vector<std::uint8_t>& first);

}  // namespace dic

#pragma once
// A whole dictionary file as the game loads it, for merge, which writes every entry it keeps: read
// through the game's own reader, so each entry is what load_dictionary puts in the word list.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dic {

// One entry of the word list: where its compound and reading start in LoadedFile::bytes, each
// zero-terminated there as insert_after copies it.
struct Entry {
  std::uint32_t compound;
  std::uint32_t reading;  // no_reading when the token had one piece
};

inline constexpr std::uint32_t no_reading = UINT32_MAX;

struct LoadedFile {
  std::string bytes;           // the file's bytes, cut into zero-terminated pieces by the reader
  std::vector<Entry> entries;  // every entry the game loads, in file order
  std::size_t hidden = 0;      // entries the reader finds behind the first end mark: never loaded
};

// Reads path and takes its entries as load_dictionary would, calling entry for each in file order
// as it is taken; false after a message on standard error when the file cannot be read, or is of
// 4 GB or more (no dictionary the game could load).
bool load_file(const std::string& path, LoadedFile& file,
               const std::function<void(const char* compound)>& entry);

inline const char* compound_of(const LoadedFile& file, const Entry& entry) {
  return file.bytes.data() + entry.compound;
}

inline const char* reading_of(const LoadedFile& file, const Entry& entry) {
  return entry.reading == no_reading ? "" : file.bytes.data() + entry.reading;
}

// The characters of text as the game's comparisons see them: up to its zero, or up to a lead byte
// right before it. Two compounds are the same for the game when these are equal.
std::string_view game_text(const char* text);

}  // namespace dic

#pragma once
// Every entry's compound gathered by its first character, for the commands that count compounds as
// the game compares them (game_text in loaded_file.h): stats, next and merge. A compound of up to
// eight bytes behind its first character is kept as those bytes in one integer (none of them is
// zero, so the integer tells the compound apart), in file order in its character's chunks, 12
// bytes an entry. Finding the first entry of each compound then goes through one character's
// compounds at a time, in a table small enough to stay in the cache, where one table of all the
// compounds would be read at random for every entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dic {

// One compound's first entry, as first_compounds_of finds it.
struct FirstCompound {
  std::uint16_t first = 0;     // code of its first character (rules::character_code), 0 when it has none
  std::uint32_t tag = 0;       // what add_compound was given with the entry
  std::uint64_t rest = 0;      // the bytes behind the first character, the first of them lowest, up to eight
  std::string_view long_text;  // the whole compound when more bytes follow its first character; else empty
};

// The compound's text again, as game_text gives it.
std::string compound_text(const FirstCompound& compound);

// Entries in one chunk of a character's list: a few hundred bytes, so that a character with few
// compounds wastes little.
inline constexpr std::size_t chunk_entries = 64;

struct CompoundChunk {
  std::uint64_t rests[chunk_entries];
  std::uint32_t tags[chunk_entries];
  std::uint32_t next;  // number of the chunk behind it, 0 for none
  std::uint32_t used;
};

// A compound of more than eight bytes behind its first character: rare, kept whole.
struct LongCompound {
  std::string text;
  std::uint32_t tag;
  std::uint16_t first;
};

struct CompoundBuckets {
  // Each character's first and last chunk (chunk numbers from 1; 0 while it has none).
  std::vector<std::uint32_t> heads = std::vector<std::uint32_t>(0x10000, 0);
  std::vector<std::uint32_t> tails = std::vector<std::uint32_t>(0x10000, 0);
  // The chunks, in slabs that never move: chunk n is slabs[(n - 1) / slab_chunks][(n - 1) % slab_chunks].
  std::vector<std::unique_ptr<CompoundChunk[]>> slabs;
  std::uint32_t chunks = 0;
  std::vector<LongCompound> long_compounds;  // in the order they were added
  bool long_sorted = false;  // long_compounds ordered by character and text since the last add
};

// Adds one entry's compound (zero-terminated, as the reader leaves it) with the caller's tag, and
// returns the code of its first character (rules::character_code). Called for every entry in the
// order that decides which entry of a compound is its first.
std::uint16_t add_compound(CompoundBuckets& buckets, const char* compound, std::uint32_t tag);

// Every character that begins a compound added, in increasing code.
std::vector<std::uint16_t> first_characters(const CompoundBuckets& buckets);

// The first entry of each compound that begins with the character whose code is first, appended
// to found (in no particular order); returns how many. table is the caller's scratch space, kept
// from one call to the next so that it is allocated once.
std::size_t first_compounds_of(CompoundBuckets& buckets, std::uint16_t first,
                               std::vector<std::uint64_t>& table, std::vector<FirstCompound>& found);

// Sets first[tag] for the tag of each compound's first entry (first holds every tag added), and
// returns how many compounds there are. Called by merge, which keeps those entries.
std::size_t mark_first_compounds(CompoundBuckets& buckets, std::vector<bool>& first);

}  // namespace dic

#pragma once
// Every entry's compound gathered into buckets, for the commands that count compounds as the game
// compares them (game_text): stats, next and merge. A compound of up to six bytes behind its first
// character is one integer, its first character's code and those bytes (none of them is zero, so
// the integer tells the compound apart). It goes with the caller's tag into one of a few hundred
// buckets chosen by the integer, in the order added: 8 bytes an entry for a compound of two
// double-byte characters or less, whose integer has 32 bits, 12 for the others. The buckets'
// current cache lines stay in the cache while the file is read, and each compound's first entry
// is then found one bucket at a time, in a table that fits the cache too, where one table of all
// the compounds would be read at random for every entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dic {

// The characters of text as the game's comparisons see them: up to its zero, or up to a lead byte
// right before it. Two compounds are the same for the game when these are equal.
std::string_view game_text(const char* text);

// One compound's first entry, as first_compounds_in finds it.
struct FirstCompound {
  std::uint16_t first = 0;  // code of its first character (rules::character_code), 0 when it has none
  std::uint32_t tag = 0;    // what add_compound was given with the entry
  // The first character's code in the low 16 bits and the bytes behind it above, the first of them
  // lowest, when there are at most six of them; else 0, and long_text holds the whole compound.
  std::uint64_t key = 0;
  std::string_view long_text;
};

// The compound's text again, as game_text gives it.
std::string compound_text(const FirstCompound& compound);

// Code of the compound's last character (rules::character_code of rules::last_character), 0
// when it has none.
std::uint16_t last_character_code(const FirstCompound& compound);

// A piece of a bucket, its entries right behind it, each the integer as one 32-bit word (in the
// buckets of 32-bit integers) or two (the low one first), then the tag when the buckets keep
// tags. A bucket's first pieces are small, so that a small file wastes little, and its later
// ones larger.
struct CompoundChunk {
  CompoundChunk* next;
  std::size_t capacity;  // entries
};

// Where one bucket's writing stands: the next entry's place in its last chunk, and that chunk's
// end. Kept apart from the rest of the bucket, as every entry added reads and moves it.
struct CompoundList {
  std::uint32_t* write = nullptr;
  std::uint32_t* end = nullptr;
};

// A compound of more than six bytes behind its first character: rare, kept whole.
struct LongCompound {
  std::string text;
  std::uint32_t tag;
  std::uint16_t first;
};

// Buckets of the integers of 32 bits, then as many of the longer ones; the compounds too long
// for an integer make a bucket of their own behind them.
inline constexpr int compound_bucket_bits = 8;
inline constexpr std::size_t narrow_buckets = std::size_t{1} << compound_bucket_bits;
inline constexpr std::size_t compound_buckets = 2 * narrow_buckets;

struct CompoundBuckets {
  bool tagged = true;  // false for a caller that only counts compounds: every tag is then 0
  std::vector<CompoundList> lists = std::vector<CompoundList>(compound_buckets);
  std::vector<CompoundChunk*> first_chunks = std::vector<CompoundChunk*>(compound_buckets, nullptr);
  std::vector<CompoundChunk*> last_chunks = std::vector<CompoundChunk*>(compound_buckets, nullptr);
  std::vector<std::unique_ptr<std::byte[]>> slabs;  // the chunks, carved from slabs that never move
  std::size_t slab_left = 0;                        // bytes not yet carved from the last slab
  std::vector<LongCompound> long_compounds;         // in the order they were added
};

// Adds one entry's compound (zero-terminated, as the reader leaves it) with the caller's tag, kept
// when buckets.tagged (which is not to change once an entry is added), and returns the code of its
// first character (rules::character_code). Called for every entry in the order that decides which
// entry of a compound is its first.
std::uint16_t add_compound(CompoundBuckets& buckets, const char* compound, std::uint32_t tag);

// The first entry of each compound of bucket (below compound_buckets, or equal to it for the long
// compounds) whose first character wanted holds (every one when wanted is null), appended to
// found; compounds of different buckets are never the same. table is the caller's scratch space,
// kept from one bucket to the next so that it is allocated once.
void first_compounds_in(CompoundBuckets& buckets, std::size_t bucket, const std::vector<bool>* wanted,
                        std::vector<std::uint64_t>& table, std::vector<FirstCompound>& found);

// Calls visit(const FirstCompound&) for the first entry of each compound whose first character
// wanted holds (every one when it is null), bucket by bucket (not in the order added); returns
// how many.
template <typename Visit>
std::size_t visit_first_compounds(CompoundBuckets& buckets, const std::vector<bool>* wanted, Visit visit) {
  std::vector<std::uint64_t> table;
  std::vector<FirstCompound> found;
  std::size_t compounds = 0;
  for (std::size_t bucket = 0; bucket <= compound_buckets; ++bucket) {
    found.clear();
    first_compounds_in(buckets, bucket, wanted, table, found);
    compounds += found.size();
    for (const FirstCompound& compound : found) visit(compound);
  }
  return compounds;
}

// Sets first[tag] for the tag of each compound's first entry (first holds every tag added to the
// tagged buckets), and returns how many compounds there are. Called by merge, which keeps those
// entries.
std::size_t mark_first_compounds(CompoundBuckets& buckets, std::vector<bool>& first);

}  // namespace dic

#include "compound_buckets.h"

#include <algorithm>
#include <new>

#include "platform/text/encoding.h"
#include "rules/characters.h"

namespace dic {
namespace {

// Bytes of a slab: a few hundred of the largest chunks.
constexpr std::size_t slab_bytes = 1 << 20;

// Entries in a bucket's first chunk, and in its largest.
constexpr std::size_t first_chunk_entries = 16;
constexpr std::size_t largest_chunk_entries = 512;

// Bytes behind the first character that the integer holds.
constexpr std::size_t keyed_bytes = 6;

// Spreads the integers over the buckets (its top byte) and over a bucket's table (the bits below).
constexpr std::uint64_t spread = 0x9E3779B97F4A7C15ull;

std::uint32_t* entries_of(CompoundChunk* chunk) {
  return reinterpret_cast<std::uint32_t*>(chunk + 1);
}

// 32-bit words an entry of bucket takes, and those of its integer.
std::size_t key_words(std::size_t bucket) {
  return bucket < narrow_buckets ? 1 : 2;
}

std::size_t entry_words(const CompoundBuckets& buckets, std::size_t bucket) {
  return key_words(bucket) + (buckets.tagged ? 1 : 0);
}

// Appends a chunk to a bucket, four times the size of the one before it up to the largest.
void grow(CompoundBuckets& buckets, std::size_t bucket) {
  CompoundChunk*& last = buckets.last_chunks[bucket];
  const std::size_t capacity =
      last == nullptr ? first_chunk_entries : std::min(4 * last->capacity, largest_chunk_entries);
  const std::size_t bytes =
      sizeof(CompoundChunk) + capacity * entry_words(buckets, bucket) * sizeof(std::uint32_t);
  const std::size_t aligned =
      (bytes + alignof(CompoundChunk) - 1) / alignof(CompoundChunk) * alignof(CompoundChunk);
  if (buckets.slab_left < aligned) {
    buckets.slabs.emplace_back(new std::byte[slab_bytes]);
    buckets.slab_left = slab_bytes;
  }
  auto* chunk =
      new (buckets.slabs.back().get() + (slab_bytes - buckets.slab_left)) CompoundChunk{nullptr, capacity};
  buckets.slab_left -= aligned;
  if (last == nullptr) {
    buckets.first_chunks[bucket] = chunk;
  } else {
    last->next = chunk;
  }
  last = chunk;
  buckets.lists[bucket] = {entries_of(chunk), entries_of(chunk) + capacity * entry_words(buckets, bucket)};
}

// Bytes of the character at text as the game's rules walk it (rules::character_length): 0 at
// the zero and at a lead byte right before it.
std::size_t character_bytes(const unsigned char* text) {
  if (text[0] == 0) return 0;
  if (!platform::is_sjis_lead(text[0])) return 1;
  return text[1] == 0 ? 0 : 2;
}

std::uint16_t code_of(const unsigned char* text, std::size_t bytes) {
  return bytes == 2 ? static_cast<std::uint16_t>(text[0] << 8 | text[1]) : bytes == 1 ? text[0] : 0;
}

// The first entries of the long compounds, which the integers cannot tell apart: those with
// equal text lie together once sorted, the first added first.
void first_long_compounds(CompoundBuckets& buckets, const std::vector<bool>* wanted,
                          std::vector<FirstCompound>& found) {
  std::vector<LongCompound>& longs = buckets.long_compounds;
  std::stable_sort(longs.begin(), longs.end(),
                   [](const LongCompound& a, const LongCompound& b) { return a.text < b.text; });
  for (std::size_t i = 0; i < longs.size(); ++i) {
    if (i > 0 && longs[i].text == longs[i - 1].text) continue;
    if (wanted == nullptr || (*wanted)[longs[i].first])
      found.push_back({longs[i].first, longs[i].tag, 0, longs[i].text});
  }
}

// Calls found(integer, entry's words) for the first entry of each compound of one of the buckets
// of integers whose first character wanted holds (every one when it is null).
template <typename Found>
void first_keyed_compounds(CompoundBuckets& buckets, std::size_t bucket, const std::vector<bool>* wanted,
                           std::vector<std::uint64_t>& table, Found found) {
  const std::size_t words = entry_words(buckets, bucket);
  // Calls each(entry's words) for the bucket's entries in the order added: every chunk is full but
  // the last, which is full up to where the writing stands.
  auto for_each_entry = [&](auto each) {
    for (CompoundChunk* chunk = buckets.first_chunks[bucket]; chunk != nullptr; chunk = chunk->next) {
      // The next chunk lies elsewhere: its first entries are on their way while this one is read.
      if (chunk->next != nullptr) __builtin_prefetch(chunk->next);
      const std::uint32_t* at = entries_of(chunk);
      const std::uint32_t* end =
          chunk->next != nullptr ? at + chunk->capacity * words : buckets.lists[bucket].write;
      for (; at != end; at += words) each(at);
    }
  };
  const bool wide = key_words(bucket) == 2;
  auto key_of = [wide](const std::uint32_t* at) {
    return at[0] | (wide ? static_cast<std::uint64_t>(at[1]) << 32 : 0);
  };
  auto is_wanted = [wanted](std::uint64_t key) {
    return wanted == nullptr || (*wanted)[static_cast<std::uint16_t>(key)];
  };
  // The table's size goes by the entries it may take: with a choice of characters, those of the
  // characters wanted.
  std::size_t entries = 0;
  if (wanted != nullptr) {
    for_each_entry([&](const std::uint32_t* at) { entries += is_wanted(key_of(at)); });
  } else {
    for (CompoundChunk* chunk = buckets.first_chunks[bucket]; chunk != nullptr; chunk = chunk->next) {
      entries += chunk->next != nullptr
                     ? chunk->capacity
                     : static_cast<std::size_t>(buckets.lists[bucket].write - entries_of(chunk)) / words;
    }
  }
  if (entries == 0) return;
  // Open addressing on the integers themselves, at most two thirds full; the integer 0 (the
  // compound without a character) is no slot's, as 0 marks a free slot.
  std::size_t size = 4;
  int bits = 2;
  while (size < entries + entries / 2) {
    size *= 2;
    ++bits;
  }
  if (table.size() < size) table.resize(size);
  std::fill(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(size), 0);
  const std::size_t mask = size - 1;
  bool empty_seen = false;
  for_each_entry([&](const std::uint32_t* at) {
    const std::uint64_t key = key_of(at);
    if (!is_wanted(key)) return;
    if (key == 0) {
      if (empty_seen) return;
      empty_seen = true;
    } else {
      std::size_t slot =
          static_cast<std::size_t>((key * spread) >> (64 - compound_bucket_bits - bits)) & mask;
      while (table[slot] != 0 && table[slot] != key) slot = (slot + 1) & mask;
      if (table[slot] == key) return;
      table[slot] = key;
    }
    found(key, at);
  });
}

}  // namespace

std::string_view game_text(const char* text) {
  std::size_t length = 0;
  for (std::size_t step; (step = rules::character_length(text + length)) != 0;) length += step;
  return {text, length};
}

std::string compound_text(const FirstCompound& compound) {
  if (!compound.long_text.empty()) return std::string(compound.long_text);
  std::string text;
  if (compound.first > 0xFF) text += static_cast<char>(compound.first >> 8);
  if (compound.first != 0) text += static_cast<char>(compound.first & 0xFF);
  for (std::uint64_t rest = compound.key >> 16; rest != 0; rest >>= 8) text += static_cast<char>(rest & 0xFF);
  return text;
}

std::uint16_t last_character_code(const FirstCompound& compound) {
  if (!compound.long_text.empty())
    return rules::character_code(rules::last_character(compound.long_text.data()));
  unsigned char rest[keyed_bytes + 2] = {};
  for (std::size_t i = 0; i < keyed_bytes; ++i)
    rest[i] = static_cast<unsigned char>(compound.key >> (16 + 8 * i));
  std::uint16_t last = compound.first;
  for (std::size_t at = 0, bytes; (bytes = character_bytes(rest + at)) != 0; at += bytes)
    last = code_of(rest + at, bytes);
  return last;
}

std::uint16_t add_compound(CompoundBuckets& buckets, const char* compound, std::uint32_t tag) {
  const auto* text = reinterpret_cast<const unsigned char*>(compound);
  std::size_t length = character_bytes(text);
  const std::uint16_t first = code_of(text, length);
  std::uint64_t key = first;
  std::size_t keyed = 0;
  for (std::size_t step; (step = character_bytes(text + length)) != 0; length += step) {
    if (keyed + step > keyed_bytes) {
      // Too long for the integer: the rest of the text is walked for its end, and kept whole.
      while ((step = character_bytes(text + length)) != 0) length += step;
      buckets.long_compounds.push_back({std::string(compound, length), tag, first});
      return first;
    }
    key |= static_cast<std::uint64_t>(text[length]) << (16 + 8 * keyed);
    if (step == 2) key |= static_cast<std::uint64_t>(text[length + 1]) << (24 + 8 * keyed);
    keyed += step;
  }
  const bool wide = (key >> 32) != 0;
  const std::size_t bucket = ((key * spread) >> (64 - compound_bucket_bits)) + (wide ? narrow_buckets : 0);
  CompoundList& list = buckets.lists[bucket];
  if (list.write == list.end) grow(buckets, bucket);
  std::uint32_t* at = list.write;
  *at++ = static_cast<std::uint32_t>(key);
  if (wide) *at++ = static_cast<std::uint32_t>(key >> 32);
  if (buckets.tagged) *at++ = tag;
  list.write = at;
  // The bucket's next cache line, asked for long before the bucket's next entry comes.
  __builtin_prefetch(list.write + 16, 1);
  return first;
}

void first_compounds_in(CompoundBuckets& buckets, std::size_t bucket, const std::vector<bool>* wanted,
                        std::vector<std::uint64_t>& table, std::vector<FirstCompound>& found) {
  if (bucket == compound_buckets) {
    first_long_compounds(buckets, wanted, found);
    return;
  }
  const std::size_t tag_word = entry_words(buckets, bucket) - 1;
  first_keyed_compounds(buckets, bucket, wanted, table, [&](std::uint64_t key, const std::uint32_t* at) {
    found.push_back({static_cast<std::uint16_t>(key), buckets.tagged ? at[tag_word] : 0, key, {}});
  });
}

std::size_t mark_first_compounds(CompoundBuckets& buckets, std::vector<bool>& first) {
  // Straight from the entries' words, without a FirstCompound for each.
  std::vector<std::uint64_t> table;
  std::size_t compounds = 0;
  for (std::size_t bucket = 0; bucket < compound_buckets; ++bucket) {
    const std::size_t tag_word = entry_words(buckets, bucket) - 1;
    first_keyed_compounds(buckets, bucket, nullptr, table, [&](std::uint64_t, const std::uint32_t* at) {
      first[at[tag_word]] = true;
      ++compounds;
    });
  }
  std::vector<FirstCompound> found;
  first_long_compounds(buckets, nullptr, found);
  for (const FirstCompound& compound : found) first[compound.tag] = true;
  return compounds + found.size();
}

}  // namespace dic

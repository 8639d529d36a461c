#include "compound_buckets.h"

#include <algorithm>

#include "platform/text/encoding.h"

namespace dic {
namespace {

// Chunks allocated at once: about 200 KB.
constexpr std::size_t slab_chunks = 256;

CompoundChunk& chunk_at(CompoundBuckets& buckets, std::uint32_t number) {
  return buckets.slabs[(number - 1) / slab_chunks][(number - 1) % slab_chunks];
}

std::uint32_t new_chunk(CompoundBuckets& buckets) {
  if (buckets.chunks % slab_chunks == 0) buckets.slabs.emplace_back(new CompoundChunk[slab_chunks]);
  std::uint32_t number = ++buckets.chunks;
  CompoundChunk& chunk = chunk_at(buckets, number);
  chunk.next = 0;
  chunk.used = 0;
  return number;
}

// Bytes of the character at text as the game's rules walk it (rules::character_length): 0 at
// the zero and at a lead byte right before it.
std::size_t character_bytes(const unsigned char* text) {
  if (text[0] == 0) return 0;
  if (!platform::is_sjis_lead(text[0])) return 1;
  return text[1] == 0 ? 0 : 2;
}

bool before(const LongCompound& a, const LongCompound& b) {
  return a.first != b.first ? a.first < b.first : a.text < b.text;
}

}  // namespace

std::string compound_text(const FirstCompound& compound) {
  if (!compound.long_text.empty()) return std::string(compound.long_text);
  std::string text;
  if (compound.first > 0xFF) text += static_cast<char>(compound.first >> 8);
  if (compound.first != 0) text += static_cast<char>(compound.first & 0xFF);
  for (std::uint64_t rest = compound.rest; rest != 0; rest >>= 8) text += static_cast<char>(rest & 0xFF);
  return text;
}

std::uint16_t add_compound(CompoundBuckets& buckets, const char* compound, std::uint32_t tag) {
  const auto* text = reinterpret_cast<const unsigned char*>(compound);
  std::size_t length = character_bytes(text);
  std::uint16_t first = length == 2   ? static_cast<std::uint16_t>(text[0] << 8 | text[1])
                        : length == 1 ? text[0]
                                      : 0;
  std::uint64_t rest = 0;
  std::size_t rest_bytes = 0;
  for (std::size_t step; (step = character_bytes(text + length)) != 0; length += step) {
    if (rest_bytes + step > 8) {
      // Too long for the integer: the rest of the text is walked for its end, and kept whole.
      while ((step = character_bytes(text + length)) != 0) length += step;
      buckets.long_compounds.push_back({std::string(compound, length), tag, first});
      buckets.long_sorted = false;
      return first;
    }
    rest |= static_cast<std::uint64_t>(text[length]) << (8 * rest_bytes);
    if (step == 2) rest |= static_cast<std::uint64_t>(text[length + 1]) << (8 * (rest_bytes + 1));
    rest_bytes += step;
  }
  std::uint32_t& tail = buckets.tails[first];
  if (tail == 0 || chunk_at(buckets, tail).used == chunk_entries) {
    std::uint32_t number = new_chunk(buckets);
    if (tail == 0) {
      buckets.heads[first] = number;
    } else {
      chunk_at(buckets, tail).next = number;
    }
    tail = number;
  }
  CompoundChunk& chunk = chunk_at(buckets, tail);
  chunk.rests[chunk.used] = rest;
  chunk.tags[chunk.used] = tag;
  ++chunk.used;
  return first;
}

std::vector<std::uint16_t> first_characters(const CompoundBuckets& buckets) {
  std::vector<bool> begins(0x10000, false);
  for (std::size_t code = 0; code < 0x10000; ++code) begins[code] = buckets.heads[code] != 0;
  for (const LongCompound& compound : buckets.long_compounds) begins[compound.first] = true;
  std::vector<std::uint16_t> codes;
  for (std::size_t code = 0; code < 0x10000; ++code) {
    if (begins[code]) codes.push_back(static_cast<std::uint16_t>(code));
  }
  return codes;
}

std::size_t first_compounds_of(CompoundBuckets& buckets, std::uint16_t first,
                               std::vector<std::uint64_t>& table, std::vector<FirstCompound>& found) {
  const std::size_t found_before = found.size();
  std::size_t entries = 0;
  for (std::uint32_t n = buckets.heads[first]; n != 0; n = chunk_at(buckets, n).next) {
    entries += chunk_at(buckets, n).used;
  }
  if (entries > 0) {
    // Open addressing on the rests themselves, at most two thirds full; the rest 0 (a compound of
    // one character) is no slot's, as 0 marks a free slot.
    std::size_t size = 4;
    while (size < entries + entries / 2) size *= 2;
    int shift = 64;
    for (std::size_t s = size; s > 1; s /= 2) --shift;
    if (table.size() < size) table.resize(size);
    std::fill(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(size), 0);
    const std::size_t mask = size - 1;
    bool one_character = false;
    for (std::uint32_t n = buckets.heads[first]; n != 0;) {
      const CompoundChunk& chunk = chunk_at(buckets, n);
      for (std::uint32_t i = 0; i < chunk.used; ++i) {
        const std::uint64_t rest = chunk.rests[i];
        if (rest == 0) {
          if (one_character) continue;
          one_character = true;
        } else {
          std::size_t slot = static_cast<std::size_t>((rest * 0x9E3779B97F4A7C15ull) >> shift);
          while (table[slot] != 0 && table[slot] != rest) slot = (slot + 1) & mask;
          if (table[slot] == rest) continue;
          table[slot] = rest;
        }
        found.push_back({first, chunk.tags[i], rest, {}});
      }
      n = chunk.next;
    }
  }
  if (!buckets.long_compounds.empty()) {
    std::vector<LongCompound>& longs = buckets.long_compounds;
    if (!buckets.long_sorted) {
      std::stable_sort(longs.begin(), longs.end(), before);
      buckets.long_sorted = true;
    }
    auto at = std::lower_bound(
        longs.begin(), longs.end(), first,
        [](const LongCompound& compound, std::uint16_t code) { return compound.first < code; });
    for (auto previous = longs.end(); at != longs.end() && at->first == first; previous = at++) {
      if (previous != longs.end() && previous->text == at->text) continue;
      found.push_back({first, at->tag, 0, at->text});
    }
  }
  return found.size() - found_before;
}

std::size_t mark_first_compounds(CompoundBuckets& buckets, std::vector<bool>& first) {
  std::vector<std::uint64_t> table;
  std::vector<FirstCompound> found;
  std::size_t compounds = 0;
  for (std::uint16_t code : first_characters(buckets)) {
    found.clear();
    compounds += first_compounds_of(buckets, code, table, found);
    for (const FirstCompound& compound : found) first[compound.tag] = true;
  }
  return compounds;
}

}  // namespace dic

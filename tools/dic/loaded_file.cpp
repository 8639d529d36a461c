#include "loaded_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// An entry's compound in its bucket (the compound's first two bytes): its bytes 2 to 7 and its
// length, which tell two compounds of up to 8 bytes apart; longer ones are compared further.
struct Keyed {
  std::uint64_t key;
  std::uint32_t index;
  std::uint32_t length;
};

// Compounds of up to this many bytes are told apart by their bucket and key alone.
constexpr std::size_t keyed_bytes = 8;

std::uint32_t bucket_of(std::string_view text) {
  if (text.size() < 2) return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0]) << 8 |
                                    static_cast<unsigned char>(text[1]));
}

std::uint64_t key_of(std::string_view text) {
  std::uint64_t key = std::min<std::uint64_t>(text.size(), 0xFFFF) << 48;
  for (std::size_t i = 2; i < std::min(text.size(), keyed_bytes); ++i) {
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * (i - 2));
  }
  return key;
}

}  // namespace

// The entries are sorted into buckets by their compounds' first two bytes (a counting sort, in
// file order within each bucket), and each bucket is deduplicated in a table of its own, small
// enough to stay in the cache: a walk of the entries and one of the buckets, where a table of
// all the compounds would be read at random for every entry.
std::size_t mark_first_compounds(std::size_t count, const std::function<const char*(std::size_t)>& compound,
                                 std::vector<std::uint8_t>& first) {
  first.assign(count, 0);
  std::vector<std::uint32_t> starts(0x10001, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (const char* text = compound(i)) ++starts[bucket_of(game_text(text)) + 1];
  }
  for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::vector<Keyed> keyed(starts.back());
  std::vector<std::uint32_t> filled(starts.begin(), starts.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    const char* text = compound(i);
    if (text == nullptr) continue;
    std::string_view view = game_text(text);
    keyed[filled[bucket_of(view)]++] = {key_of(view), static_cast<std::uint32_t>(i),
                                        static_cast<std::uint32_t>(view.size())};
  }
  std::size_t compounds = 0;
  std::vector<std::uint32_t> table;  // 1 + the position in keyed of a compound, 0 in a free slot
  for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
    std::uint32_t begin = starts[b];
    std::uint32_t end = starts[b + 1];
    if (begin == end) continue;
    std::size_t size = 4;
    while (size < 2 * static_cast<std::size_t>(end - begin)) size *= 2;
    if (table.size() < size) table.resize(size);
    std::fill(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(size), 0);
    const std::size_t mask = size - 1;
    for (std::uint32_t at = begin; at < end; ++at) {
      const Keyed& entry = keyed[at];
      for (std::size_t slot = (entry.key * 0x9E3779B97F4A7C15ull) >> 40 & mask;; slot = (slot + 1) & mask) {
        if (table[slot] == 0) {
          table[slot] = at + 1;
          first[entry.index] = 1;
          ++compounds;
          break;
        }
        const Keyed& held = keyed[table[slot] - 1];
        if (held.key == entry.key && held.length == entry.length &&
            (entry.length <= keyed_bytes ||
             std::memcmp(compound(held.index) + keyed_bytes, compound(entry.index) + keyed_bytes,
                         entry.length - keyed_bytes) == 0)) {
          break;
        }
      }
    }
  }
  return compounds;
}

}  // namespace dic

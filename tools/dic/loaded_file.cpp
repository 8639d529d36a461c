#include "loaded_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "command_files.h"
#include "compound_buckets.h"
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

std::size_t mark_first_compounds(std::size_t count, const std::function<const char*(std::size_t)>& compound,
                                 std::vector<std::uint8_t>& first) {
  first.assign(count, 0);
  CompoundBuckets buckets;
  for (std::size_t i = 0; i < count; ++i) {
    if (const char* text = compound(i)) add_compound(buckets, text, static_cast<std::uint32_t>(i));
  }
  std::vector<std::uint64_t> table;
  std::vector<FirstCompound> found;
  std::size_t compounds = 0;
  for (std::uint16_t code : first_characters(buckets)) {
    found.clear();
    compounds += first_compounds_of(buckets, code, table, found);
    for (const FirstCompound& compound : found) first[compound.tag] = 1;
  }
  return compounds;
}

}  // namespace dic

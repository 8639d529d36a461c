#include "loaded_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "command_files.h"
#include "rules/characters.h"
#include "words/dictionary_reader.h"

namespace dic {

bool load_file(const std::string& path, LoadedFile& file,
               const std::function<void(const char* compound)>& entry) {
  if (!read_input(path, file.bytes)) return false;
  if (file.bytes.size() >= no_reading) {
    std::fprintf(stderr, "mojitsunagi-dic: cannot read %s: 4 GB or more, no dictionary the game could load\n",
                 path.c_str());
    return false;
  }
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
  const char* start = file.bytes.data();
  words::read_entries(file.bytes, [&](const words::Token& token) {
    const char* compound = token.compound.data();
    file.entries.push_back(
        {static_cast<std::uint32_t>(compound - start),
         token.pieces > 1 ? static_cast<std::uint32_t>(token.reading.data() - start) : no_reading});
    entry(compound);
    return true;
  });
  return true;
}

std::string_view game_text(const char* text) {
  std::size_t length = 0;
  for (std::size_t step; (step = rules::character_length(text + length)) != 0;) length += step;
  return {text, length};
}

}  // namespace dic

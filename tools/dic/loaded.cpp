#include "loaded.h"

#include <algorithm>

#include "dic.h"
#include "rules/characters.h"
#include "words/dictionary_reader.h"

namespace dic {

bool load_file(const std::string& path, LoadedFile& file) {
  if (!read_host_file(path, file.bytes)) return false;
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

}  // namespace dic

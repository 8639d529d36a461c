#pragma once
// The dictionary a new player gets: the five default entries, and their lines as the game writes
// them. The one copy the tests compare files and lists against.
#include <string>
#include <utility>
#include <vector>

#include "support/scenario.h"

namespace default_dictionary {

// The five entries in file order, compound and reading in UTF-8.
inline const std::vector<std::pair<std::string, std::string>> entries = {{"日本", "にっぽん"},
                                                                         {"本日", "ほんじつ"},
                                                                         {"本当", "ほんとう"},
                                                                         {"当日", "とうじつ"},
                                                                         {"入口", "いりぐち"}};

// One line of a dictionary file as the game writes it (Shift-JIS, CR LF).
inline std::string entry_line(const std::string& compound, const std::string& reading) {
  return scenario::sjis("\"" + compound + "\",\"" + reading + "\"") + "\r\n";
}

// The five lines, without the end mark: what lies before anything appended to a new file.
inline std::string lines() {
  std::string text;
  for (const auto& [compound, reading] : entries) text += entry_line(compound, reading);
  return text;
}

// The 96-byte file that load_dictionary creates: the five lines and the end mark.
inline std::string file() {
  return lines() + "\x1A";
}

}  // namespace default_dictionary

#include <cstring>
#include <string>
#include <vector>

#include "command_files.h"
#include "dic.h"
#include "loaded_file.h"
#include "output.h"
#include "rules/characters.h"

namespace dic {

int next_command(const Arguments& arguments) {
  int max_chars = 2;
  std::vector<std::string> positional;
  if (!take_length_and_files(arguments, 2, max_chars, positional)) return usage();
  std::uint16_t kanji = 0;
  if (!parse_kanji(positional[0], kanji)) return 2;
  const std::string& path = positional[1];

  // The computer's candidates for a compound that ends with the kanji, and the characters that
  // end them: only compounds beginning with one of those can answer a candidate in turn. The file
  // is read a block at a time; its compounds are kept, each followed by its zero, in file order.
  struct Candidate {
    std::string compound;
    std::string reading;
  };
  std::vector<Candidate> candidates;
  std::vector<bool> wanted(0x10000, false);
  std::string compounds;
  std::vector<std::size_t> starts;
  bool read = read_entries_in_blocks(path, [&](const words::Token& token) {
    const char* compound = token.compound.data();
    starts.push_back(compounds.size());
    compounds.append(compound, std::strlen(compound) + 1);
    if (rules::character_code(compound) != kanji) return;
    candidates.push_back({compound, token.reading.data()});
    wanted[rules::character_code(rules::last_character(compound))] = true;
  });
  if (!read) return 2;
  if (candidates.empty()) {
    put_text("no compound begins with ");
    put_text(positional[0]);
    put_text(": the computer would concede\n");
    return finish_output() ? 1 : 2;
  }
  std::vector<std::size_t> beginning_with(0x10000, 0);
  std::vector<std::uint8_t> first;
  mark_first_compounds(
      starts.size(),
      [&](std::size_t i) -> const char* {
        const char* compound = compounds.data() + starts[i];
        return wanted[rules::character_code(compound)] ? compound : nullptr;
      },
      first);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (first[i]) ++beginning_with[rules::character_code(compounds.data() + starts[i])];
  }

  std::size_t answered = 0;
  for (const Candidate& candidate : candidates) {
    const char* compound = candidate.compound.c_str();
    std::uint16_t last = rules::character_code(rules::last_character(compound));
    // A candidate that ends with its own first kanji counts among those that begin with it, but
    // once played it cannot answer itself.
    std::size_t answers = beginning_with[last] - (last == kanji ? 1 : 0);
    if (answers > 0) ++answered;
    put_sjis(candidate.compound);
    put_text("\t");
    put_sjis(candidate.reading);
    put_text("\t");
    put_number(answers);
    if (rules::compound_fault(compound, max_chars) != rules::compound_accepted) {
      put_text("\tthe entry checks refuse it at /M" + std::to_string(max_chars));
    }
    put_text("\n");
  }
  put_text(std::to_string(candidates.size()) +
           (candidates.size() == 1 ? " compound begins" : " compounds begin") + " with " + positional[0] +
           "; " + std::to_string(answered) + " of them " + (answered == 1 ? "has" : "have") +
           " an answer in turn\n");
  return finish_output() ? 0 : 2;
}

}  // namespace dic

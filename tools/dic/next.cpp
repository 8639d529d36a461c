#include <string>
#include <vector>

#include "command_files.h"
#include "compound_buckets.h"
#include "dic.h"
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
  // is read a block at a time; every compound is gathered into buckets (without tags: only counts
  // are wanted), and only those beginning with the characters wanted are told apart at the end.
  struct Candidate {
    std::string compound;
    std::string reading;
  };
  std::vector<Candidate> candidates;
  std::vector<bool> wanted(0x10000, false);
  CompoundBuckets buckets;
  buckets.tagged = false;
  bool read = read_entries_in_blocks(path, [&](const words::Token& token) {
    const char* compound = token.compound.data();
    if (add_compound(buckets, compound, 0) != kanji) return;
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
  visit_first_compounds(buckets, &wanted, [&beginning_with](const FirstCompound& compound) {
    ++beginning_with[compound.first];
  });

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

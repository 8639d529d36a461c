#pragma once
// The benchmarks' dictionary at the size of an import and beyond: random two-kanji compounds with
// four-hiragana readings, written as the game writes its file, from a fixed seed.
#include <cstddef>
#include <random>
#include <string>

#include "words/dictionary_line.h"
#include "words/dictionary_reader.h"

namespace bench {

// A double-byte character drawn from a range of codes, its trail byte never 7Fh.
inline std::string random_character(std::mt19937& random, int first_lead, int last_lead, int first_trail,
                                    int last_trail) {
  int trail;
  do {
    trail = std::uniform_int_distribution<int>(first_trail, last_trail)(random);
  } while (trail == 0x7F);
  return {static_cast<char>(std::uniform_int_distribution<int>(first_lead, last_lead)(random)),
          static_cast<char>(trail)};
}

// JIS level-1 kanji (889Fh to 9872h, taken as leads 89h-97h) and hiragana (829Fh to 82F1h).
inline std::string random_kanji(std::mt19937& random) {
  return random_character(random, 0x89, 0x97, 0x40, 0xFC);
}
inline std::string random_hiragana(std::mt19937& random) {
  return random_character(random, 0x82, 0x82, 0x9F, 0xF1);
}

// The text of a dictionary of entries lines, end mark included; last_compound gets the last one.
inline std::string synthetic_dictionary(std::mt19937& random, std::size_t entries,
                                        std::string& last_compound) {
  std::string text;
  for (std::size_t i = 0; i < entries; ++i) {
    std::string compound = random_kanji(random) + random_kanji(random);
    std::string reading;
    for (int k = 0; k < 4; ++k) reading += random_hiragana(random);
    words::append_entry_line(text, compound, reading);
    last_compound = compound;
  }
  return text + words::end_mark;
}

}  // namespace bench

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_files.h"
#include "compound_buckets.h"
#include "dic.h"
#include "messages.h"
#include "output.h"
#include "rules/characters.h"
#include "typable.h"

namespace dic {
namespace {

// A compound shown beside a dead end, with the entry it first stands at.
struct Example {
  std::size_t entry;
  std::string compound;
};

// How the chain meets one kanji.
struct KanjiCounts {
  std::size_t begin = 0;          // distinct compounds of the file that begin with it
  std::size_t end = 0;            // distinct compounds a player can type that end with it
  std::vector<Example> examples;  // the first of those, in file order
  // The entry of the last example once there are examples_kept: a later compound is passed by
  // without a look at them.
  std::size_t last_example = SIZE_MAX;
};

// Compounds shown beside a dead end: enough to pick one to play, few enough for one line.
constexpr std::size_t examples_kept = 3;

// What stats prints, counted in one walk of the entries.
struct Stats {
  std::size_t entries = 0;   // as the game loads them
  std::size_t distinct = 0;  // compounds, as the game compares them
  std::size_t refused = 0;   // entries whose compound or reading the entry checks refuse
  std::size_t hidden = 0;    // entries behind the first end mark
  std::vector<KanjiCounts> kanji = std::vector<KanjiCounts>(0x10000);  // by Shift-JIS code
  std::vector<std::uint16_t> dead_ends;   // by compounds leading to them, most first
  std::vector<std::uint16_t> most_begun;  // by compounds beginning with them, most first
  std::size_t kanji_ending = 0;           // kanji that end a compound a player can type
};

// Entries stats can count: each is tagged with its number and whether a player can type it.
constexpr std::size_t most_entries = std::size_t{1} << 31;

// Keeps compound among the examples of the kanji when it stands before one of them in the file.
void offer_example(KanjiCounts& counts, std::size_t entry, const FirstCompound& compound) {
  if (entry > counts.last_example) return;
  auto later = std::find_if(counts.examples.begin(), counts.examples.end(),
                            [entry](const Example& example) { return example.entry > entry; });
  if (later == counts.examples.end() && counts.examples.size() == examples_kept) return;
  counts.examples.insert(later, {entry, compound_text(compound)});
  if (counts.examples.size() > examples_kept) counts.examples.pop_back();
  if (counts.examples.size() == examples_kept) counts.last_example = counts.examples.back().entry;
}

// Counts as the game plays: the computer answers with any entry it loaded, whatever its form,
// while a player can play only compounds that pass the entry checks. The file is read a block at
// a time, and each entry's compound gathered into buckets with its number and whether a player
// can type it. False after a message when it cannot be read.
bool count(const std::string& path, int max_chars, Stats& stats) {
  CompoundBuckets buckets;
  bool read = read_entries_in_blocks(
      path,
      [&](const words::Token& token) {
        const char* compound = token.compound.data();
        bool accepted = typable_compound(compound, max_chars);
        if (!accepted || !typable_reading(token.reading.data())) ++stats.refused;
        if (stats.entries < most_entries) {
          add_compound(buckets, compound, static_cast<std::uint32_t>(stats.entries << 1 | accepted));
        }
        ++stats.entries;
      },
      &stats.hidden);
  if (!read) return false;
  if (stats.entries > most_entries) {
    say("mojitsunagi-dic: cannot count %s: it holds more than %zu entries\n", path.c_str(), most_entries);
    return false;
  }
  stats.distinct = visit_first_compounds(buckets, nullptr, [&stats](const FirstCompound& compound) {
    if (rules::is_kanji(compound.first)) ++stats.kanji[compound.first].begin;
    if ((compound.tag & 1) == 0) return;
    KanjiCounts& last = stats.kanji[last_character_code(compound)];
    ++last.end;
    offer_example(last, compound.tag >> 1, compound);
  });
  for (std::size_t code = 0; code < stats.kanji.size(); ++code) {
    const KanjiCounts& counts = stats.kanji[code];
    if (counts.end > 0) ++stats.kanji_ending;
    if (counts.begin > 0) stats.most_begun.push_back(static_cast<std::uint16_t>(code));
    if (counts.end > 0 && counts.begin == 0) stats.dead_ends.push_back(static_cast<std::uint16_t>(code));
  }
  auto by = [&stats](std::size_t KanjiCounts::*field) {
    return [&stats, field](std::uint16_t a, std::uint16_t b) {
      return stats.kanji[a].*field > stats.kanji[b].*field;
    };
  };
  std::stable_sort(stats.dead_ends.begin(), stats.dead_ends.end(), by(&KanjiCounts::end));
  std::stable_sort(stats.most_begun.begin(), stats.most_begun.end(), by(&KanjiCounts::begin));
  return true;
}

std::string kanji_text(std::uint16_t code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string shown(std::size_t rows, std::size_t top) {
  return top == 0 || top >= rows ? "all " + std::to_string(rows)
                                 : "top " + std::to_string(top) + " of " + std::to_string(rows);
}

void put_examples(const KanjiCounts& counts) {
  for (std::size_t i = 0; i < counts.examples.size(); ++i) {
    if (i > 0) put_text(" ");
    put_sjis(counts.examples[i].compound);
  }
}

void put_terminal(const Stats& stats, int max_chars, std::size_t top) {
  const std::string limit = "/M" + std::to_string(max_chars);
  auto row = [](const char* label, std::size_t value, const std::string& note) {
    char text[64];
    std::snprintf(text, sizeof text, "%-28s %9zu", label, value);
    put_text(text);
    put_text(note.empty() ? "\n" : "  " + note + "\n");
  };
  row("entries", stats.entries, "as the game loads them");
  row("distinct compounds", stats.distinct, "");
  row("refused by the entry checks", stats.refused,
      "at " + limit + ": you cannot type them; the computer may still play them");
  row("duplicates", stats.entries - stats.distinct, "the computer knows the compound already");
  row("hidden after an end mark", stats.hidden, "never loaded");
  row("kanji that begin compounds", stats.most_begun.size(), "");
  row("kanji that end compounds", stats.kanji_ending, "of those you can type at " + limit);
  row("dead-end kanji", stats.dead_ends.size(), "some compound ends with it, none begins with it");

  put_text("\ndead ends (" + shown(stats.dead_ends.size(), top) +
           "): play a compound that ends with one and the computer concedes\n");
  for (std::size_t i = 0; i < stats.dead_ends.size() && (top == 0 || i < top); ++i) {
    const KanjiCounts& counts = stats.kanji[stats.dead_ends[i]];
    char number[32];
    std::snprintf(number, sizeof number, "  %7zu  ", counts.end);
    put_text("  ");
    put_sjis(kanji_text(stats.dead_ends[i]));
    put_text(number);
    put_examples(counts);
    put_text("\n");
  }
  put_text("\nkanji that begin the most compounds (" + shown(stats.most_begun.size(), top) +
           "): compounds beginning, ending with it\n");
  for (std::size_t i = 0; i < stats.most_begun.size() && (top == 0 || i < top); ++i) {
    const KanjiCounts& counts = stats.kanji[stats.most_begun[i]];
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "  %7zu  %7zu\n", counts.begin, counts.end);
    put_text("  ");
    put_sjis(kanji_text(stats.most_begun[i]));
    put_text(numbers);
  }
}

void put_tsv(const Stats& stats, int max_chars, std::size_t top) {
  auto row = [](const std::string& label, std::size_t value) {
    put_text(label + "\t" + std::to_string(value) + "\n");
  };
  put_text("measure\tcount\n");
  row("entries", stats.entries);
  row("distinct compounds", stats.distinct);
  row("refused by the entry checks at /M" + std::to_string(max_chars), stats.refused);
  row("duplicates", stats.entries - stats.distinct);
  row("hidden after an end mark", stats.hidden);
  row("kanji that begin compounds", stats.most_begun.size());
  row("kanji that end compounds", stats.kanji_ending);
  row("dead-end kanji", stats.dead_ends.size());
  put_text("\ndead-end kanji\tcompounds ending with it\texamples\n");
  for (std::size_t i = 0; i < stats.dead_ends.size() && (top == 0 || i < top); ++i) {
    const KanjiCounts& counts = stats.kanji[stats.dead_ends[i]];
    put_sjis(kanji_text(stats.dead_ends[i]));
    put_text("\t");
    put_number(counts.end);
    put_text("\t");
    put_examples(counts);
    put_text("\n");
  }
  put_text("\nkanji\tcompounds beginning with it\tcompounds ending with it\n");
  for (std::size_t i = 0; i < stats.most_begun.size() && (top == 0 || i < top); ++i) {
    const KanjiCounts& counts = stats.kanji[stats.most_begun[i]];
    put_sjis(kanji_text(stats.most_begun[i]));
    put_text("\t");
    put_number(counts.begin);
    put_text("\t");
    put_number(counts.end);
    put_text("\n");
  }
}

}  // namespace

int stats_command(const Arguments& arguments) {
  int max_chars = 2;
  std::size_t top = 10;
  bool tsv = false;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (take_length_option(arguments, i, max_chars)) {
      if (max_chars == 0) return usage();
    } else if (arguments[i] == "--top") {
      if (i + 1 == arguments.size() || !parse_count(arguments[++i], top)) return usage();
    } else if (arguments[i] == "--tsv") {
      tsv = true;
    } else {
      positional.push_back(arguments[i]);
    }
  }
  if (positional.size() != 1) return usage();
  Stats stats;
  if (!count(positional[0], max_chars, stats)) return 2;
  if (tsv) {
    put_tsv(stats, max_chars, top);
  } else {
    put_terminal(stats, max_chars, top);
  }
  return finish_output() ? 0 : 2;
}

}  // namespace dic

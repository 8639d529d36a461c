#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "command_files.h"
#include "dic.h"
#include "platform/text/encoding.h"
#include "progress.h"
#include "rules/characters.h"
#include "sources.h"
#include "words/dictionary_line.h"
#include "words/dictionary_reader.h"

namespace dic {
namespace {

// What import keeps and why it drops the rest.
struct Tally {
  std::size_t read = 0;
  std::size_t kept = 0;
  std::size_t not_kanji = 0;
  std::size_t wrong_length = 0;
  std::size_t not_hiragana = 0;
  std::size_t duplicate = 0;
};

struct Import {
  int max_chars = 2;
  std::string output;
  std::unordered_set<std::string> compounds;
  Tally tally;
};

// A source named on the command line and the format to read it in.
struct Source {
  std::string path;
  SourceFormat format;
};

// Keeps a pair only when the game's own entry checks would accept it and its compound is new.
void consider(Import& import, std::string_view compound_utf8, std::string_view reading_utf8) {
  ++import.tally.read;
  std::string compound = platform::utf8_to_sjis(compound_utf8);
  std::string reading = platform::utf8_to_sjis(reading_utf8);
  // A zero byte would cut the text short of what the checks saw.
  if (compound.find('\0') != std::string::npos || reading.find('\0') != std::string::npos) {
    ++import.tally.not_kanji;
    return;
  }
  rules::CompoundFault compound_fault = compound.empty()
                                            ? rules::compound_one_character
                                            : rules::compound_fault(compound.c_str(), import.max_chars);
  if (compound_fault == rules::compound_not_double_byte || compound_fault == rules::compound_not_kanji) {
    ++import.tally.not_kanji;
  } else if (compound_fault != rules::compound_accepted) {
    ++import.tally.wrong_length;
  } else if (rules::reading_fault(reading.c_str()) != rules::reading_accepted) {
    ++import.tally.not_hiragana;
  } else if (!import.compounds.insert(compound).second) {
    ++import.tally.duplicate;
  } else {
    ++import.tally.kept;
    words::append_entry_line(import.output, compound, reading);
  }
}

bool write_to_standard_output(const std::string& bytes) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  ok = std::fflush(stdout) == 0 && ok;
  if (!ok) std::fputs("mojitsunagi-dic: cannot write the output\n", stderr);
  return ok;
}

}  // namespace

int import_command(const Arguments& arguments) {
  Import import;
  std::string output_path;
  std::vector<Source> sources;
  SourceFormat format = SourceFormat::automatic;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool takes_value = argument == "--max" || argument == "-o" || argument == "--from";
    if (takes_value && i + 1 == arguments.size()) return usage();
    if (argument == "--max") {
      import.max_chars = parse_max_chars(arguments[++i]);
      if (import.max_chars == 0) return usage();
    } else if (argument == "--from") {
      if (!parse_source_format(arguments[++i], format)) return usage();
    } else if (argument == "-o") {
      output_path = arguments[++i];
    } else {
      sources.push_back({argument, format});
    }
  }
  if (sources.empty()) return usage();

  OutputLock lock;
  if (!output_path.empty() && !lock_output(output_path, lock)) return 2;
  // Every pair first, so that the bar knows how long the checks will take.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const Source& source : sources) {
    std::string bytes;
    if (!read_input(source.path, bytes)) return 2;
    SourceFormat read_as = source.format == SourceFormat::automatic ? detect_format(bytes) : source.format;
    std::size_t before = pairs.size();
    read_pairs(read_as, bytes, [&pairs](std::string_view compound, std::string_view reading) {
      pairs.emplace_back(compound, reading);
    });
    std::fprintf(stderr, "mojitsunagi-dic: %s: %s, %zu pairs\n", source.path.c_str(), format_name(read_as),
                 pairs.size() - before);
  }
  start_progress(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    consider(import, pairs[i].first, pairs[i].second);
    advance_progress(i + 1);
  }
  end_progress();
  import.output += words::end_mark;

  const Tally& t = import.tally;
  std::fprintf(stderr,
               "mojitsunagi-dic: read %zu pairs, kept %zu, dropped %zu: %zu not all kanji, %zu not 2 to %d "
               "characters, %zu reading not all hiragana, %zu duplicate compound\n",
               t.read, t.kept, t.read - t.kept, t.not_kanji, t.wrong_length, import.max_chars, t.not_hiragana,
               t.duplicate);
  bool written = output_path.empty() ? write_to_standard_output(import.output)
                                     : replace_output(output_path, import.output);
  return written ? 0 : 2;
}

}  // namespace dic

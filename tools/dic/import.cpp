#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "command_files.h"
#include "dic.h"
#include "messages.h"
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
  std::size_t names = 0;
  std::size_t duplicate = 0;
};

struct Import {
  int max_chars = 2;
  bool keep_names = false;
  std::string output;
  std::unordered_set<std::string> compounds;
  Tally tally;
};

// A source named on the command line and the format to read it in.
struct Source {
  std::string path;
  SourceFormat format;
};

// The entries of one source cut at pairs_per_entry that are named one by one; the rest are counted.
constexpr std::size_t cuts_named = 10;

// Keeps a pair only when the game's own entry checks would accept it, it is no proper name (unless
// --names) and its compound is new.
void consider(Import& import, std::string_view compound_utf8, std::string_view reading_utf8, bool name) {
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
  } else if (name && !import.keep_names) {
    ++import.tally.names;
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
  if (!ok) say("mojitsunagi-dic: cannot write the output\n");
  return ok;
}

std::string length_range(int max_chars) {
  return max_chars == 2 ? "2" : "2 to " + std::to_string(max_chars);
}

// What import says of a source once it is read; false when it is read no further (nothing is
// written): XML that is not well-formed, or a source whose lines are mostly not in any encoding
// it could be in, unless its format was given.
bool tell_source(std::string& told, const Source& source, const SourceReport& report, std::size_t pairs,
                 const std::vector<std::size_t>& cuts, std::size_t more_cuts) {
  const char* path = source.path.c_str();
  if (!report.error.empty()) {
    tell(told, "mojitsunagi-dic: %s: XML error at %s: nothing is written\n", path, report.error.c_str());
    return false;
  }
  const DecodedText& text = report.text;
  if (report.format == SourceFormat::jmdict) {
    tell(told, "mojitsunagi-dic: %s: %s, %zu pairs\n", path, format_name(report.format), pairs);
  } else {
    tell(told, "mojitsunagi-dic: %s: %s in %s, %zu pairs\n", path, format_name(report.format),
         encoding_name(text.encoding), pairs);
  }
  for (std::size_t line : cuts) {
    tell(told, "mojitsunagi-dic: %s:%zu: the entry gives more than %zu pairs; the rest are left out\n", path,
         line, pairs_per_entry);
  }
  if (more_cuts > 0) {
    tell(told, "mojitsunagi-dic: %s: and %zu more entries cut at %zu pairs\n", path, more_cuts,
         pairs_per_entry);
  }
  if (text.bad_lines == 0) return true;
  const bool most = 2 * text.bad_lines > text.lines;
  tell(told,
       "mojitsunagi-dic: %s: %zu of %zu lines are not valid %s and are left out (the first: line %zu)\n",
       path, text.bad_lines, text.lines, encoding_name(text.encoding), text.first_bad_line);
  if (!most || source.format != SourceFormat::automatic) return true;
  tell(told,
       "mojitsunagi-dic: %s: most of its lines are in no encoding it could be in (UTF-8, EUC-JP, "
       "UTF-16 with a byte-order mark): nothing is written (--from FORMAT reads the rest all the same)\n",
       path);
  return false;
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
    } else if (argument == "--names") {
      import.keep_names = true;
    } else if (argument == "-o") {
      output_path = arguments[++i];
    } else {
      sources.push_back({argument, format});
    }
  }
  if (sources.empty()) return usage();

  OutputLock lock;
  if (!output_path.empty() && !lock_output(output_path, lock)) return 2;
  // The bar goes by the sources' bytes: the pairs are checked as they are found, so their number
  // is known only at the end.
  std::vector<std::size_t> sizes;
  std::size_t total = 0;
  for (const Source& source : sources) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(source.path, error);
    sizes.push_back(error ? 0 : static_cast<std::size_t>(size));
    total += sizes.back();
  }
  start_progress(total, ProgressUnit::bytes);
  std::size_t before = 0;
  std::string told;  // said once the bar is gone
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const Source& source = sources[s];
    std::string bytes;
    if (!read_input(source.path, bytes)) {
      end_progress();
      say("%s", told.c_str());
      return 2;
    }
    std::size_t pairs = 0;
    std::vector<std::size_t> cuts;
    std::size_t more_cuts = 0;
    PairSink sink{
        [&](std::string_view compound, std::string_view reading, bool name) {
          ++pairs;
          consider(import, compound, reading, name);
        },
        [&](std::size_t line) {
          if (cuts.size() < cuts_named) {
            cuts.push_back(line);
          } else {
            ++more_cuts;
          }
        },
        [&](std::size_t done, std::size_t of) {
          if (of > 0)
            advance_progress(before + static_cast<std::size_t>(static_cast<double>(done) / of * sizes[s]));
        }};
    SourceReport report;
    read_source(source.format, bytes, sink, report);
    before += sizes[s];
    if (!tell_source(told, source, report, pairs, cuts, more_cuts)) {
      end_progress();
      say("%s", told.c_str());
      return 2;
    }
  }
  end_progress();
  say("%s", told.c_str());
  import.output += words::end_mark;

  const Tally& t = import.tally;
  say("mojitsunagi-dic: read %zu pairs, kept %zu, dropped %zu: %zu not all kanji, %zu not %s "
      "characters, %zu reading not all hiragana, %zu proper names, %zu duplicate compound\n",
      t.read, t.kept, t.read - t.kept, t.not_kanji, t.wrong_length, length_range(import.max_chars).c_str(),
      t.not_hiragana, t.names, t.duplicate);
  bool written = output_path.empty() ? write_to_standard_output(import.output)
                                     : replace_output(output_path, import.output);
  return written ? 0 : 2;
}

}  // namespace dic

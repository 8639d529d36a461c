#include <cstdio>
#include <string>
#include <unordered_set>

#include "dic.h"
#include "platform/text/encoding.h"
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

bool write_output(const std::string& path, const std::string& bytes) {
  std::FILE* file = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = file != nullptr && (path.empty() ? std::fflush(file) : std::fclose(file)) == 0 && ok;
  if (!ok)
    std::fprintf(stderr, "mojitsunagi-dic: cannot write %s\n", path.empty() ? "the output" : path.c_str());
  return ok;
}

}  // namespace

int import_command(const Arguments& arguments) {
  Import import;
  std::string output_path;
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if ((argument == "--max" || argument == "-o") && i + 1 == arguments.size()) return usage();
    if (argument == "--max") {
      import.max_chars = parse_max_chars(arguments[++i]);
      if (import.max_chars == 0) return usage();
    } else if (argument == "-o") {
      output_path = arguments[++i];
    } else {
      sources.push_back(argument);
    }
  }
  if (sources.empty()) return usage();

  for (const std::string& source : sources) {
    std::string bytes;
    if (!read_host_file(source, bytes)) return 2;
    auto pair = [&import](std::string_view compound, std::string_view reading) {
      consider(import, compound, reading);
    };
    if (is_skk_dictionary(bytes)) {
      read_skk_pairs(bytes, pair);
    } else {
      read_tab_pairs(bytes, pair);
    }
  }
  import.output += words::end_mark;

  const Tally& t = import.tally;
  std::fprintf(stderr,
               "mojitsunagi-dic: read %zu pairs, kept %zu, dropped %zu: %zu not all kanji, %zu not 2 to %d "
               "characters, %zu reading not all hiragana, %zu duplicate compound\n",
               t.read, t.kept, t.read - t.kept, t.not_kanji, t.wrong_length, import.max_chars, t.not_hiragana,
               t.duplicate);
  return write_output(output_path, import.output) ? 0 : 2;
}

}  // namespace dic

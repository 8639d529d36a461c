/*
 * Checks one dictionary file and prints what is wrong with it, by line. The raw bytes are tested
 * first for what the entries cannot show: text behind the end mark and an unfinished last line.
 * The reader then cuts a copy into entries, and each is tested for its fields, encoding, game
 * rules and earlier duplicates. All of this gathers in one list of findings, which is sorted by
 * line and printed at the end; whether it is empty decides the exit status.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "command_files.h"
#include "compound_buckets.h"
#include "dic.h"
#include "output.h"
#include "platform/text/encoding.h"
#include "rules/characters.h"
#include "words/dictionary_reader.h"

namespace dic {
namespace {

struct Finding {
  std::size_t line;
  std::string text;  // UTF-8
};

std::size_t line_of(std::string_view bytes, std::size_t offset) {
  return 1 +
         static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(offset), '\n'));
}

// Every byte sequence is a character of code page 932, and none is a control character.
bool valid_sjis(std::string_view field) {
  // The body sets bytes before the loop's step adds it.
  for (std::size_t i = 0, bytes; i < field.size(); i += bytes) {
    bytes = platform::sjis_char_bytes(field, i);
    auto first = static_cast<unsigned char>(field[i]);
    if (bytes == 2) {
      auto code = static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(field[i + 1]));
      if (platform::sjis_code_to_unicode(code) == 0) return false;
    } else if (platform::is_sjis_lead(first) || first < 0x20 || first == 0x7F ||
               platform::sjis_code_to_unicode(first) == 0) {
      // A lead byte without its second byte is no character either.
      return false;
    }
  }
  // An empty field passes too, so a missing reading gets its message from reading_complaint.
  return true;
}

// Called only with a fault other than compound_accepted; the default takes whichever remains.
std::string compound_complaint(rules::CompoundFault fault, int max_chars) {
  switch (fault) {
    case rules::compound_not_double_byte:
      return "the compound is not all double-byte characters";
    case rules::compound_not_kanji:
      return "the compound holds a character that is not kanji";
    case rules::compound_too_long:
      return "the compound is longer than " + std::to_string(max_chars) + " characters";
    default:
      return "the compound is a single character";
  }
}

const char* reading_complaint(rules::ReadingFault fault) {
  switch (fault) {
    case rules::reading_not_double_byte:
      return "the reading is not all double-byte characters";
    case rules::reading_not_hiragana:
      return "the reading holds a character that is not hiragana";
    default:
      return "the entry has no reading";
  }
}

// What the file says beyond its tokens: the end mark and the last line's end.
void check_text_end(std::string_view bytes, std::vector<Finding>& findings) {
  const std::size_t end = words::text_length(bytes);
  // A mark that is the very last byte is no finding. With 10 bytes and the mark at offset 6, 10 -
  // 6 - 1 = 3 bytes lie behind it.
  if (end + 1 < bytes.size()) {
    findings.push_back(
        {line_of(bytes, end),
         std::to_string(bytes.size() - end - 1) +
             " bytes after the end mark (1Ah) are never read, nor is anything the game saves behind them"});
  }
  // The test for 0 keeps end - 1 from wrapping around. When the text ends in a line end,
  // last_line_start equals end and the last line is empty.
  std::size_t newline = end == 0 ? std::string_view::npos : bytes.rfind('\n', end - 1);
  std::size_t last_line_start = newline == std::string_view::npos ? 0 : newline + 1;
  std::string_view last_line = bytes.substr(last_line_start, end - last_line_start);
  // A last line of nothing but white space is not reported, since no entry stands there to be
  // joined.
  if (last_line.find_first_not_of(" \t\r\v\f") != std::string_view::npos) {
    findings.push_back({line_of(bytes, end),
                        "the last line has no line end: the next entry the game saves joins it "
                        "and is lost on loading"});
  }
}

}  // namespace

// Returns 0 without findings, 1 with some, and 2 when the arguments are bad, the file cannot be
// read or the output fails.
int check_command(const Arguments& arguments) {
  int max_chars = 2;
  std::vector<std::string> positional;
  if (!take_length_and_files(arguments, 1, max_chars, positional)) return usage();
  const std::string& path = positional[0];
  std::string bytes;
  if (!read_input(path, bytes)) return 2;

  std::vector<Finding> findings;
  check_text_end(bytes, findings);
  std::map<std::size_t, std::size_t> entries_on_line;
  // The keys are views, not copies: the buffer they point into must stay in place as long as the
  // map is used.
  std::unordered_map<std::string_view, std::size_t> first_line;
  std::string text = bytes;  // the reader cuts its buffer; bytes stays whole for the messages
  words::read_entries(text, [&](const words::Token& token) {
    ++entries_on_line[token.line];
    std::string shown = platform::sjis_to_utf8(token.compound.data()) + ": ";
    auto report = [&](const std::string& what) { findings.push_back({token.line, shown + what}); };
    if (token.pieces > 2) report("the fields after the second are ignored");
    if (!valid_sjis(token.compound)) {
      report("the compound is not valid Shift-JIS");
    } else if (auto fault = rules::compound_fault(token.compound.data(), max_chars);
               fault != rules::compound_accepted) {
      report(compound_complaint(fault, max_chars));
    }
    // Tested apart from the compound, so one entry can get a complaint about each. The game's rule
    // runs only on a field that is valid Shift-JIS.
    if (!valid_sjis(token.reading)) {
      report("the reading is not valid Shift-JIS");
    } else if (auto fault = rules::reading_fault(token.reading.data()); fault != rules::reading_accepted) {
      report(reading_complaint(fault));
    }
    // The same compound as the game compares them: a zero byte or a lead byte at the end included.
    auto [first, fresh] = first_line.emplace(game_text(token.compound.data()), token.line);
    if (!fresh) report("a duplicate of line " + std::to_string(first->second));
    return true;
  });
  for (const auto& [line, count] : entries_on_line) {
    if (count > 1) {
      findings.push_back(
          {line, "a half-width space splits the line into " + std::to_string(count) + " entries"});
    }
  }

  // Stable, so findings on the same line keep the order they were added in: the text's end, then
  // the entries' complaints, then the split line.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  for (const Finding& finding : findings) {
    put_text(path + ":" + std::to_string(finding.line) + ": " + finding.text + "\n");
  }
  if (!finish_output()) return 2;
  return findings.empty() ? 0 : 1;
}

}  // namespace dic

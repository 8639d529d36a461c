#include "sources.h"

#include <algorithm>
#include <string>

#include "lines.h"

namespace dic {
namespace {

// The line that starts the part of an SKK dictionary without okurigana.
constexpr std::string_view okuri_nasi_marker = ";; okuri-nasi entries.";

bool is_skk_dictionary(std::string_view text) {
  return text.starts_with(okuri_nasi_marker) ||
         text.find("\n" + std::string(okuri_nasi_marker)) != std::string_view::npos;
}

// An EDICT line: its words, a space, then glosses between slashes to the line's end. The first line
// that holds anything tells, so that one left out for its encoding does not.
bool looks_like_edict(std::string_view text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of('\n')));
  std::string_view first_line = text.substr(0, text.find('\n'));
  if (first_line.ends_with('\r')) first_line.remove_suffix(1);
  return first_line.find('\t') == std::string_view::npos && first_line.find(" /") != std::string_view::npos &&
         first_line.ends_with('/');
}

// XML opens with "<?xml" or with its root element, in UTF-8 or UTF-16 (with or without a
// byte-order mark) or in an ASCII-compatible encoding it declares.
bool looks_like_xml(std::string_view bytes) {
  std::string start;
  for (char c : bytes.substr(0, 4096)) {
    if (c != '\0') start += c;
  }
  std::string_view text = start;
  for (std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (text.starts_with(mark)) text.remove_prefix(mark.size());
  }
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
  return text.starts_with("<?xml") || text.find("<JMdict>") != std::string_view::npos ||
         text.find("<JMnedict>") != std::string_view::npos ||
         text.find("<!DOCTYPE JMdict") != std::string_view::npos;
}

// Names on the command line and in the report, in the order of SourceFormat.
constexpr std::string_view format_names[] = {"auto", "tsv", "skk", "edict", "jmdict"};
constexpr const char* format_descriptions[] = {"detected", "tab-separated list", "SKK dictionary",
                                               "EDICT dictionary", "JMdict XML"};

}  // namespace

bool give_pair(EntryPairs& entry, std::string_view compound, std::string_view reading) {
  if (entry.given == pairs_per_entry) {
    if (entry.sink.cut) entry.sink.cut(entry.line);
    ++entry.given;
  }
  if (entry.given > pairs_per_entry) return false;
  ++entry.given;
  entry.sink.pair(compound, reading, entry.name);
  return true;
}

bool parse_source_format(std::string_view name, SourceFormat& format) {
  const auto* found = std::find(std::begin(format_names), std::end(format_names), name);
  if (found == std::end(format_names)) return false;
  format = static_cast<SourceFormat>(found - std::begin(format_names));
  return true;
}

const char* format_name(SourceFormat format) {
  return format_descriptions[static_cast<int>(format)];
}

bool read_source(SourceFormat format, std::string_view bytes, const PairSink& sink, SourceReport& report) {
  if (format == SourceFormat::jmdict || (format == SourceFormat::automatic && looks_like_xml(bytes))) {
    report.format = SourceFormat::jmdict;
    return read_jmdict_pairs(bytes, sink, report.error);
  }
  report.text = decode_lines(bytes);
  const std::string& text = report.text.utf8;
  report.format = format != SourceFormat::automatic ? format
                  : is_skk_dictionary(text)         ? SourceFormat::skk
                  : looks_like_edict(text)          ? SourceFormat::edict
                                                    : SourceFormat::tsv;
  switch (report.format) {
    case SourceFormat::skk:
      read_skk_pairs(text, sink);
      break;
    case SourceFormat::edict:
      read_edict_pairs(text, sink);
      break;
    default:
      read_tab_pairs(text, sink);
      break;
  }
  return true;
}

void read_skk_pairs(std::string_view text, const PairSink& sink) {
  if (!is_skk_dictionary(text)) return;
  // The lines before the marker still count, so that a cut names the source's own line.
  bool in_part = false;
  for_each_numbered_line(text, sink, [&](std::string_view line, std::size_t number) {
    if (!in_part) {
      in_part = line.starts_with(okuri_nasi_marker);
      return;
    }
    if (line.empty() || line.front() == ';') return;
    std::size_t space = line.find(" /");
    if (space == std::string_view::npos) return;
    std::string_view reading = line.substr(0, space);
    std::string_view candidates = line.substr(space + 2);
    EntryPairs entry{sink, number};
    while (!candidates.empty()) {
      std::size_t slash = candidates.find('/');
      std::string_view candidate = candidates.substr(0, slash);
      candidate = candidate.substr(0, candidate.find(';'));
      if (!candidate.empty() && !give_pair(entry, candidate, reading)) break;
      if (slash == std::string_view::npos) break;
      candidates.remove_prefix(slash + 1);
    }
  });
}

void read_tab_pairs(std::string_view text, const PairSink& sink) {
  for_each_numbered_line(text, sink, [&sink](std::string_view line, std::size_t number) {
    if (line.empty() || line.front() == '#') return;
    EntryPairs entry{sink, number};
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      give_pair(entry, line, {});
      return;
    }
    std::string_view reading = line.substr(tab + 1);
    give_pair(entry, line.substr(0, tab), reading.substr(0, reading.find('\t')));
  });
}

}  // namespace dic

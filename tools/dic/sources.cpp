#include "sources.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "euc_jp.h"
#include "lines.h"

namespace dic {
namespace {

// The line that starts the part of an SKK dictionary without okurigana.
constexpr std::string_view okuri_nasi_marker = ";; okuri-nasi entries.";

bool declares_utf8(std::string_view bytes) {
  std::string first_line(bytes.substr(0, bytes.find('\n')));
  std::transform(first_line.begin(), first_line.end(), first_line.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return first_line.find("coding: utf-8") != std::string::npos;
}

std::size_t marker_offset(std::string_view bytes) {
  if (bytes.starts_with(okuri_nasi_marker)) return 0;
  std::size_t at = bytes.find("\n" + std::string(okuri_nasi_marker));
  return at == std::string_view::npos ? at : at + 1;
}

// An EDICT line: its words, a space, then glosses between slashes to the line's end.
bool looks_like_edict(std::string_view bytes) {
  std::string_view first_line = bytes.substr(0, bytes.find('\n'));
  if (first_line.ends_with('\r')) first_line.remove_suffix(1);
  return first_line.find('\t') == std::string_view::npos && first_line.find(" /") != std::string_view::npos &&
         first_line.ends_with('/');
}

// Names on the command line and in the report, in the order of SourceFormat.
constexpr std::string_view format_names[] = {"auto", "tsv", "skk", "edict", "jmdict"};
constexpr const char* format_descriptions[] = {"detected", "tab-separated UTF-8", "SKK dictionary",
                                               "EDICT dictionary", "JMdict XML"};

}  // namespace

bool parse_source_format(std::string_view name, SourceFormat& format) {
  const auto* found = std::find(std::begin(format_names), std::end(format_names), name);
  if (found == std::end(format_names)) return false;
  format = static_cast<SourceFormat>(found - std::begin(format_names));
  return true;
}

const char* format_name(SourceFormat format) {
  return format_descriptions[static_cast<int>(format)];
}

SourceFormat detect_format(std::string_view bytes) {
  std::string_view start = bytes.substr(0, 4096);
  if (start.find("<JMdict>") != std::string_view::npos ||
      start.find("<!DOCTYPE JMdict") != std::string_view::npos) {
    return SourceFormat::jmdict;
  }
  if (is_skk_dictionary(bytes)) return SourceFormat::skk;
  if (looks_like_edict(bytes)) return SourceFormat::edict;
  return SourceFormat::tsv;
}

void read_pairs(SourceFormat format, std::string_view bytes, const PairHandler& pair) {
  switch (format) {
    case SourceFormat::skk:
      read_skk_pairs(bytes, pair);
      break;
    case SourceFormat::edict:
      read_edict_pairs(bytes, pair);
      break;
    case SourceFormat::jmdict:
      read_jmdict_pairs(bytes, pair);
      break;
    default:
      read_tab_pairs(bytes, pair);
      break;
  }
}

bool is_skk_dictionary(std::string_view bytes) {
  return marker_offset(bytes) != std::string_view::npos;
}

void read_skk_pairs(std::string_view bytes, const PairHandler& pair) {
  std::size_t start = marker_offset(bytes);
  if (start == std::string_view::npos) return;
  std::string part =
      declares_utf8(bytes) ? std::string(bytes.substr(start)) : euc_jp_to_utf8(bytes.substr(start));
  for_each_line(part, [&pair](std::string_view line) {
    if (line.empty() || line.front() == ';') return;
    std::size_t space = line.find(" /");
    if (space == std::string_view::npos) return;
    std::string_view reading = line.substr(0, space);
    std::string_view candidates = line.substr(space + 2);
    while (!candidates.empty()) {
      std::size_t slash = candidates.find('/');
      std::string_view candidate = candidates.substr(0, slash);
      candidate = candidate.substr(0, candidate.find(';'));
      if (!candidate.empty()) pair(candidate, reading);
      if (slash == std::string_view::npos) break;
      candidates.remove_prefix(slash + 1);
    }
  });
}

void read_tab_pairs(std::string_view bytes, const PairHandler& pair) {
  for_each_line(bytes, [&pair](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      pair(line, {});
      return;
    }
    std::string_view reading = line.substr(tab + 1);
    pair(line.substr(0, tab), reading.substr(0, reading.find('\t')));
  });
}

}  // namespace dic

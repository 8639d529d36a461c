#include "sources.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "euc_jp.h"

namespace dic {
namespace {

// The line that starts the part of an SKK dictionary without okurigana.
constexpr std::string_view okuri_nasi_marker = ";; okuri-nasi entries.";

// Calls line for each line of text, without its LF or CR LF.
template <typename LineHandler>
void for_each_line(std::string_view text, LineHandler line) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    line(current);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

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

}  // namespace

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

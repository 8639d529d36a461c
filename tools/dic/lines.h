#pragma once
// Line by line through a source's text, for the readers of sources.h.
#include <string_view>

namespace dic {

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

}  // namespace dic

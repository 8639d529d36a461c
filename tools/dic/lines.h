#pragma once
// Line by line through a source's text, for the readers of sources.h.
#include <algorithm>
#include <string_view>

#include "sources.h"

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

// Calls line for each line of text with its 1-based number, and tells sink how far it has come
// a thousand times at most and once at the end.
template <typename Handler>
void for_each_numbered_line(std::string_view text, const PairSink& sink, Handler line) {
  const std::size_t step = std::max<std::size_t>(text.size() / 1000, 1);
  std::size_t next = step;
  std::size_t number = 0;
  std::size_t done = 0;
  for_each_line(text, [&](std::string_view current) {
    line(current, ++number);
    done += current.size() + 1;
    if (done >= next && sink.progress) {
      sink.progress(std::min(done, text.size()), text.size());
      next = done + step;
    }
  });
  if (sink.progress) sink.progress(text.size(), text.size());
}

}  // namespace dic

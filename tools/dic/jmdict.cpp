#include <string>
#include <vector>

#include "sources.h"

namespace dic {
namespace {

// A tag as the XML writes it: "<" and tag and ">", or "</" and tag and ">", or "<" and tag and "/>".
std::string markup(std::string_view before, std::string_view tag, std::string_view after) {
  std::string text;
  text.reserve(before.size() + tag.size() + after.size());
  text.append(before).append(tag).append(after);
  return text;
}

// What stands between <tag> and </tag>, for each such element inside element, in order. Entity
// references are left as they stand: a spelling or reading that holds one is not all kanji or
// hiragana, so the checks drop it.
std::vector<std::string_view> contents_of(std::string_view element, std::string_view tag) {
  std::vector<std::string_view> texts;
  const std::string open = markup("<", tag, ">");
  const std::string close = markup("</", tag, ">");
  for (std::size_t at = element.find(open); at != std::string_view::npos; at = element.find(open, at)) {
    at += open.size();
    std::size_t end = element.find(close, at);
    if (end == std::string_view::npos) break;
    texts.push_back(element.substr(at, end - at));
    at = end + close.size();
  }
  return texts;
}

bool has_empty_element(std::string_view element, std::string_view tag) {
  return element.find(markup("<", tag, "/>")) != std::string_view::npos ||
         element.find(markup("<", tag, ">") + markup("</", tag, ">")) != std::string_view::npos;
}

}  // namespace

void read_jmdict_pairs(std::string_view bytes, const PairHandler& pair) {
  for (std::string_view entry : contents_of(bytes, "entry")) {
    std::vector<std::string_view> spellings;
    for (std::string_view k_ele : contents_of(entry, "k_ele")) {
      for (std::string_view keb : contents_of(k_ele, "keb")) spellings.push_back(keb);
    }
    std::vector<std::string_view> r_eles = contents_of(entry, "r_ele");
    for (std::string_view spelling : spellings) {
      for (std::string_view r_ele : r_eles) {
        if (has_empty_element(r_ele, "re_nokanji")) continue;
        std::vector<std::string_view> limits = contents_of(r_ele, "re_restr");
        bool goes = limits.empty();
        for (std::string_view limit : limits) goes = goes || limit == spelling;
        if (!goes) continue;
        for (std::string_view reb : contents_of(r_ele, "reb")) pair(spelling, reb);
      }
    }
  }
}

}  // namespace dic

#pragma once
// Word lists that import reads: compound/reading pairs in UTF-8, in the order the source has them.
#include <functional>
#include <string>
#include <string_view>

namespace dic {

using PairHandler = std::function<void(std::string_view compound, std::string_view reading)>;

// True for an SKK dictionary: it has the line that opens the okuri-nasi part.
bool is_skk_dictionary(std::string_view bytes);

// Each candidate of each okuri-nasi line ("reading /candidate;note/candidate/"), annotations cut
// off. The source is EUC-JP unless its first line declares "coding: utf-8".
void read_skk_pairs(std::string_view bytes, const PairHandler& pair);

// Each "compound<TAB>reading" line (further columns ignored). Blank lines and lines starting
// with "#" are skipped; any other line without a tab gives a pair with an empty reading.
void read_tab_pairs(std::string_view bytes, const PairHandler& pair);

}  // namespace dic

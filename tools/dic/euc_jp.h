#pragma once
// EUC-JP at the host boundary, for the dictionary utility's import of Debian's SKK dictionaries.
#include <string>
#include <string_view>

namespace dic {

// EUC-JP (JIS X 0208 and 0212, half-width kana) to UTF-8 through the host's iconv. A byte that
// starts no character becomes U+FFFD, and the conversion goes on behind it.
std::string euc_jp_to_utf8(std::string_view euc);

}  // namespace dic

#pragma once
// The text of a line-based source (SKK, EDICT, a tab-separated list) in UTF-8, whatever encoding
// its maker saved it in: the encoding is told by the content, each line goes through the host's
// converter strictly (decoding_host.h), and a line that is not valid in the encoding is left out whole rather
// than read as something it never said.
#include <cstddef>
#include <string>
#include <string_view>

namespace dic {

enum class Encoding { utf8, euc_jp, utf16le, utf16be };

// The encoding's name in import's report ("UTF-8", "EUC-JP", "UTF-16LE", "UTF-16BE").
const char* encoding_name(Encoding encoding);

struct DecodedText {
  std::string utf8;                    // every line in UTF-8, ended by LF; a line left out is empty
  Encoding encoding = Encoding::utf8;  // what the source was read as
  std::size_t lines = 0;               // lines that hold anything
  std::size_t bad_lines = 0;           // of those, the lines left out: not valid in the encoding
  std::size_t first_bad_line = 0;      // 1-based line of the first of them, 0 when none
};

// Called by import for each line-based source. A byte-order mark (UTF-8, UTF-16 either way) names
// the encoding and is skipped; otherwise the source is read as UTF-8 or EUC-JP, whichever more of
// its lines are valid in, and on a tie as its Emacs coding cookie on line 1 or 2 declares (UTF-8
// without one). Overlong forms, surrogates and code points beyond U+10FFFF are not valid UTF-8.
// Line numbers stay those of the source.
DecodedText decode_lines(std::string_view bytes);

}  // namespace dic

#pragma once
// The dictionary file's text as the game reads it: up to the first 0x1A, tokens separated by
// white space, each cut at double quotes and commas into pieces of which the first is the
// compound and the second the reading. load_dictionary and the mojitsunagi-dic utility both read
// through here, so the utility shows exactly what the game loads.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace words {

// The byte that ends a dictionary's text (DOS's end-of-file mark in text mode).
inline constexpr char end_mark = 0x1A;

// Bytes of the text the game reads: up to the first end mark, or all of them.
std::size_t text_length(std::string_view bytes);

// One entry as the reader found it. The pieces are whole, however long, and stay in the
// reader's buffer, each followed by a zero byte.
struct Token {
  std::string_view compound;     // the first piece
  std::string_view reading{""};  // the second piece; empty (still zero-terminated) when the token had one
  std::size_t pieces = 0;        // pieces in the token (1 or more); those after the second are ignored
  std::size_t line = 0;          // 1-based line of the token
};

// Reads the text of bytes token by token in file order and calls entry for each token that has a
// piece (a token of nothing but quotes and commas is skipped); stops when entry returns false.
// The pieces are cut in place: the byte behind each becomes a zero, so compound.data() and
// reading.data() are zero-terminated (a zero byte inside a piece ends it there as a string).
void read_entries(std::string& bytes, const std::function<bool(const Token&)>& entry);

}  // namespace words

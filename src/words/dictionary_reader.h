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

// Where a reading of bytes in memory stands, token by token. The pieces are cut in place: the
// byte behind each (a delimiter, white space, the end mark, or the byte at end) becomes a zero,
// so compound.data() and reading.data() are zero-terminated (a zero byte inside a piece ends it
// there as a string). Nothing before `end` is read twice, and nothing from the end mark on.
struct TextReader {
  char* at = nullptr;    // the next byte to read
  char* end = nullptr;   // one past the last byte; the byte there must be writable. Moved to the
                         // text's end mark when the reading meets it
  std::size_t line = 1;  // the line of `at`
};

// Gives the next token that has a piece in token (a token of nothing but quotes and commas is
// skipped). False at the end of the text: end then stands at the first end mark, or where it
// stood when there is none, and the text's length is end minus the bytes' start.
bool next_token(TextReader& reader, Token& token);

// Reads the text of bytes token by token in file order through next_token and calls entry for
// each; stops when entry returns false.
void read_entries(std::string& bytes, const std::function<bool(const Token&)>& entry);

}  // namespace words

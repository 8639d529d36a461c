#pragma once
// The dictionary file's text as the game reads it: up to the first 0x1A, tokens separated by
// white space, each cut at double quotes and commas into pieces of which the first is the
// compound and the second the reading. load_dictionary and the mojitsunagi-dic utility both read
// through here, so the utility shows exactly what the game loads.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The length of the line at p, before end, when it stands as the game writes one
// ("\"compound\",\"reading\"" and CR LF, both pieces not empty and of bytes from 2Dh up, none of
// which is a delimiter, white space, the end mark or a zero), else 0. next_token reads such a line
// as one token of those two pieces, and append_entry_line makes the same bytes of them: a command
// that writes lines out again can copy it as it stands. compound_length gets the length of the
// compound, which starts at p + 1; the reading starts three bytes behind it.
inline std::size_t written_line_at(const char* p, const char* end, std::size_t& compound_length);

// Reads the text of bytes token by token in file order through next_token and calls entry for
// each; stops when entry returns false.
void read_entries(std::string& bytes, const std::function<bool(const Token&)>& entry);

// Inline, as a command calls it for every line of a file.
namespace reader_inside {

// The first byte from p on, before end, that is below 2Dh (every byte a piece does not hold is),
// or end; eight bytes at a time.
inline const char* plain_end(const char* p, const char* const end) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  while (end - p >= 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    // A borrow only ever runs upwards from a byte that is below 2Dh, so the lowest flag is exact.
    const std::uint64_t low = (bytes - ones * 0x2D) & ~bytes & (ones * 0x80);
    if (low != 0) return p + std::countr_zero(low) / 8;
    p += 8;
  }
  while (p != end && static_cast<unsigned char>(*p) >= 0x2D) ++p;
  return p;
}

}  // namespace reader_inside

inline std::size_t written_line_at(const char* p, const char* end, std::size_t& compound_length) {
  if (p == end || *p != '"') return 0;
  const char* const compound = p + 1;
  const char* const compound_end = reader_inside::plain_end(compound, end);
  if (compound_end == compound || end - compound_end < 3 || std::memcmp(compound_end, "\",\"", 3) != 0)
    return 0;
  const char* const reading = compound_end + 3;
  const char* const reading_end = reader_inside::plain_end(reading, end);
  if (reading_end == reading || end - reading_end < 3 || std::memcmp(reading_end, "\"\r\n", 3) != 0) return 0;
  compound_length = static_cast<std::size_t>(compound_end - compound);
  return static_cast<std::size_t>(reading_end + 3 - p);
}

}  // namespace words

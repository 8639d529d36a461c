#include "words/dictionary_reader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace words {
namespace {

enum ByteClass : unsigned char { field_byte, space, delimiter, text_end };

// White space as the C library's isspace sees it in the "C" locale, the two bytes that cut a
// token into pieces, and the end mark.
constexpr std::array<ByteClass, 256> byte_classes = [] {
  std::array<ByteClass, 256> classes{};
  for (unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) classes[c] = space;
  classes['"'] = delimiter;
  classes[','] = delimiter;
  classes[static_cast<unsigned char>(end_mark)] = text_end;
  return classes;
}();

ByteClass classify(char byte) {
  return byte_classes[static_cast<unsigned char>(byte)];
}

// Every byte that is not a field byte is below this one. Shift-JIS characters are made of bytes
// at 40h and above, so inside a compound or a reading eight bytes are passed over at a time.
constexpr unsigned char first_plain_byte = 0x2D;
static_assert(',' + 1 == first_plain_byte);

// The offset of the first of the eight bytes at p that is below first_plain_byte, or 8. (A
// borrow only ever runs upwards from a byte that is below it, so the lowest flag is exact.)
unsigned first_low_byte(const char* p) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  std::uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  const std::uint64_t low = (bytes - ones * first_plain_byte) & ~bytes & (ones * 0x80);
  return low == 0 ? 8 : static_cast<unsigned>(std::countr_zero(low)) / 8;
}

// The first byte from p on, before end, that ends a piece, or end.
char* piece_end(char* p, char* const end) {
  for (;;) {
    if (end - p >= 8) {
      const unsigned skipped = first_low_byte(p);
      p += skipped;
      if (skipped == 8) continue;
    } else {
      while (p != end && static_cast<unsigned char>(*p) >= first_plain_byte) ++p;
      if (p == end) return end;
    }
    if (classify(*p) != field_byte) return p;
    ++p;
  }
}

}  // namespace

std::size_t text_length(std::string_view bytes) {
  std::size_t end = bytes.find(end_mark);
  return end == std::string_view::npos ? bytes.size() : end;
}

bool next_token(TextReader& reader, Token& token) {
  char* p = reader.at;
  char* end = reader.end;
  for (;;) {
    while (p != end && classify(*p) == space) {
      reader.line += *p == '\n';
      ++p;
    }
    if (p != end && *p == end_mark) end = p;
    if (p == end) {
      reader.at = reader.end = end;
      return false;
    }
    token = Token{};
    token.line = reader.line;
    for (;;) {
      while (p != end && classify(*p) == delimiter) ++p;
      if (p == end || classify(*p) != field_byte) break;
      char* start = p;
      p = piece_end(p, end);
      std::string_view piece(start, static_cast<std::size_t>(p - start));
      if (token.pieces == 0) token.compound = piece;
      if (token.pieces == 1) token.reading = piece;
      ++token.pieces;
      // Behind the piece: a delimiter, white space, the end mark or the byte at end. Each has
      // done its work once seen, so it can become the piece's terminating zero; the text ends at
      // the last two.
      const ByteClass behind = p == end ? text_end : classify(*p);
      if (behind == text_end) {
        *p = 0;
        end = p;
        break;
      }
      reader.line += *p == '\n';
      *p++ = 0;
      if (behind == space) break;
    }
    if (token.pieces == 0) continue;
    reader.at = p;
    reader.end = end;
    return true;
  }
}

void read_entries(std::string& bytes, const std::function<bool(const Token&)>& entry) {
  TextReader reader{bytes.data(), bytes.data() + bytes.size()};
  Token token;
  while (next_token(reader, token)) {
    if (!entry(token)) return;
  }
}

}  // namespace words

#include "words/dictionary_reader.h"

#include <array>

namespace words {
namespace {

enum ByteClass : unsigned char { field_byte, space, delimiter };

// White space as the C library's isspace sees it in the "C" locale, and the two bytes that cut a
// token into pieces.
constexpr std::array<ByteClass, 256> byte_classes = [] {
  std::array<ByteClass, 256> classes{};
  for (unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) classes[c] = space;
  classes['"'] = delimiter;
  classes[','] = delimiter;
  return classes;
}();

ByteClass classify(char byte) {
  return byte_classes[static_cast<unsigned char>(byte)];
}

}  // namespace

std::size_t text_length(std::string_view bytes) {
  std::size_t end = bytes.find(end_mark);
  return end == std::string_view::npos ? bytes.size() : end;
}

void read_entries(std::string& bytes, const std::function<bool(const Token&)>& entry) {
  // Through a pointer of its own: the zeros written into the text could otherwise be the
  // string's own pointer for all the compiler knows, and be read again after every one.
  char* const text = bytes.data();
  const std::size_t end = text_length(bytes);
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < end) {
    if (classify(text[i]) == space) {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    Token token;
    token.line = line;
    for (;;) {
      while (i < end && classify(text[i]) == delimiter) ++i;
      if (i >= end || classify(text[i]) == space) break;
      std::size_t start = i;
      while (i < end && classify(text[i]) == field_byte) ++i;
      std::string_view piece(text + start, i - start);
      if (token.pieces == 0) token.compound = piece;
      if (token.pieces == 1) token.reading = piece;
      ++token.pieces;
      // Behind the piece: a delimiter, white space, the end mark or the string's own zero. Each
      // has done its work once seen, so it can become the piece's terminating zero.
      bool token_ends = i >= end || classify(text[i]) == space;
      if (i < end && text[i] == '\n') ++line;
      text[i] = 0;
      ++i;
      if (token_ends) break;
    }
    if (token.pieces == 0) continue;
    if (!entry(token)) return;
  }
}

}  // namespace words

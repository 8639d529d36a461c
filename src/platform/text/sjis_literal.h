#pragma once
// Game text is Shift-JIS; the sources are UTF-8. A literal written as "日本"_sj becomes its
// Shift-JIS bytes at compile time, so no hex escapes stand in the code and a character that
// code page 932 cannot hold stops the build.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/text/detail/sjis_tables.h"

namespace platform::sjis {

// Unicode of a UTF-8 sequence starting at text[i]; advances i.
constexpr char32_t next_utf8(const char* text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) {
    i += 1;
    return b;
  }
  if ((b & 0xE0) == 0xC0) {
    char32_t c = (b & 0x1Fu) << 6 | (byte(i + 1) & 0x3Fu);
    i += 2;
    return c;
  }
  if ((b & 0xF0) == 0xE0) {
    char32_t c = (b & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu);
    i += 3;
    return c;
  }
  char32_t c =
      (b & 0x07u) << 18 | (byte(i + 1) & 0x3Fu) << 12 | (byte(i + 2) & 0x3Fu) << 6 | (byte(i + 3) & 0x3Fu);
  i += 4;
  return c;
}

// Code page 932 code of a Unicode character, or -1 when it has none.
constexpr int encode(char32_t unicode) {
  std::size_t low = 0;
  std::size_t high = sizeof unicode_to_sjis_table / sizeof unicode_to_sjis_table[0];
  while (low < high) {
    std::size_t mid = (low + high) / 2;
    if (unicode_to_sjis_table[mid].unicode < unicode) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low < sizeof unicode_to_sjis_table / sizeof unicode_to_sjis_table[0] &&
      unicode_to_sjis_table[low].unicode == unicode) {
    return unicode_to_sjis_table[low].sjis;
  }
  return -1;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N] = {};
  consteval Utf8Literal(const char (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
  }
};

// Bytes of the Shift-JIS form, without the terminating zero.
template <std::size_t N>
consteval std::size_t sjis_length(const Utf8Literal<N>& literal) {
  std::size_t length = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    int code = encode(next_utf8(literal.text, i));
    if (code < 0) throw "character without a Shift-JIS code";
    length += code > 0xFF ? 2 : 1;
  }
  return length;
}

template <Utf8Literal L>
consteval auto convert() {
  std::array<char, sjis_length(L) + 1> out{};
  std::size_t k = 0;
  for (std::size_t i = 0; i + 1 < sizeof L.text;) {
    int code = encode(next_utf8(L.text, i));
    if (code > 0xFF) out[k++] = static_cast<char>(code >> 8);
    out[k++] = static_cast<char>(code & 0xFF);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto converted = convert<L>();

}  // namespace platform::sjis

// "日本"_sj: a zero-terminated Shift-JIS string in static storage.
template <platform::sjis::Utf8Literal L>
constexpr const char* operator""_sj() {
  return platform::sjis::converted<L>.data();
}

namespace platform::sjis {

// A zero-padded buffer of N bytes holding the Shift-JIS form of L, for fixed-size text fields.
template <std::size_t N, Utf8Literal L>
consteval std::array<char, N> field() {
  static_assert(converted<L>.size() <= N, "text does not fit the field");
  std::array<char, N> out{};
  for (std::size_t i = 0; i + 1 < converted<L>.size(); ++i) out[i] = converted<L>[i];
  return out;
}

}  // namespace platform::sjis

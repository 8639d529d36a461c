#include "platform/text/encoding.h"

#include <array>
#include <cstring>

#include "platform/text/sjis_literal.h"

namespace platform {
namespace {

// One code page 932 code's character in UTF-8 (up to three bytes: every character of the code
// page lies in the Basic Multilingual Plane); length 0 where the code has no character.
struct Utf8Char {
  char bytes[3] = {};
  std::uint8_t length = 0;
};

// Every code's UTF-8, by code: a direct look-up for the conversions that turn whole dictionaries
// into text. Built once, on first use, from the generated code page table.
const std::array<Utf8Char, 0x10000>& utf8_by_code() {
  static const std::array<Utf8Char, 0x10000> table = [] {
    std::array<Utf8Char, 0x10000> chars{};
    for (const sjis::SjisPair& pair : sjis::sjis_to_unicode_table) {
      Utf8Char& c = chars[pair.sjis];
      char32_t u = pair.unicode;
      if (u < 0x80) {
        c = {{static_cast<char>(u)}, 1};
      } else if (u < 0x800) {
        c = {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))}, 2};
      } else if (u < 0x10000) {
        c = {{static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
              static_cast<char>(0x80 | (u & 0x3F))},
             3};
      }
    }
    return chars;
  }();
  return table;
}

constexpr Utf8Char replacement_character = {{'\xEF', '\xBF', '\xBD'}, 3};

// Decodes one UTF-8 character at text[i], advancing i; -1 for a broken sequence (one byte skipped).
long decode_utf8(std::string_view text, std::size_t& i) {
  auto b = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  long c = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    c = b & 0x07;
  } else {
    ++i;
    return -1;
  }
  if (i + extra >= text.size()) {
    ++i;
    return -1;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    c = c << 6 | (next & 0x3F);
  }
  i += extra + 1;
  return c;
}

}  // namespace

std::string utf8_to_sjis(std::string_view utf8, char lacking) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    long c = decode_utf8(utf8, i);
    int code = c < 0 ? -1 : sjis::encode(static_cast<char32_t>(c));
    if (code < 0) code = static_cast<unsigned char>(lacking);
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

char32_t sjis_code_to_unicode(std::uint16_t code) {
  const Utf8Char& c = utf8_by_code()[code];
  auto byte = [&c](int k) { return static_cast<char32_t>(static_cast<unsigned char>(c.bytes[k])); };
  switch (c.length) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return 0;
  }
}

char* write_sjis_as_utf8(char* write, std::string_view text) {
  const std::array<Utf8Char, 0x10000>& chars = utf8_by_code();
  for (std::size_t i = 0; i < text.size();) {
    auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]));
    std::size_t length = sjis_char_bytes(text, i);
    if (length == 2) code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>(text[i + 1]));
    i += length;
    const Utf8Char& c = chars[code].length != 0 ? chars[code] : replacement_character;
    // Three bytes at a time: there is room for three a byte of input, so this never writes past
    // it, and the position moves on by the character's own bytes only.
    std::memcpy(write, c.bytes, 3);
    write += c.length;
  }
  return write;
}

char* write_sjis_string_as_utf8(char* write, const char* text) {
  const std::array<Utf8Char, 0x10000>& chars = utf8_by_code();
  for (std::size_t i = 0; text[i] != 0;) {
    auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]));
    std::size_t length = sjis_char_bytes(text + i);
    if (length == 2) code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>(text[i + 1]));
    i += length;
    const Utf8Char& c = chars[code].length != 0 ? chars[code] : replacement_character;
    std::memcpy(write, c.bytes, 3);
    write += c.length;
  }
  return write;
}

std::string sjis_to_utf8(std::string_view text) {
  std::string out(text.size() * 3, '\0');
  out.resize(static_cast<std::size_t>(write_sjis_as_utf8(out.data(), text) - out.data()));
  return out;
}

}  // namespace platform

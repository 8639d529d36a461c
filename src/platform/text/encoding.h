#pragma once
// Text conversion at the host boundary: the game's Shift-JIS (code page 932) and the host's UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to code page 932. A character that code page 932 cannot hold, or a broken UTF-8 sequence,
// becomes the single byte lacking: "?" unless the caller must tell it from a typed "?" (which
// every check of a compound or reading refuses).
std::string utf8_to_sjis(std::string_view utf8, char lacking = '?');

// Code page 932 to UTF-8. A byte sequence without a character becomes U+FFFD.
std::string sjis_to_utf8(std::string_view sjis);

// The same conversion written at out, which has room for three bytes a byte of sjis; returns
// where the UTF-8 ends. For writers that gather many lines into one block.
char* write_sjis_as_utf8(char* out, std::string_view sjis);

// The same for zero-terminated sjis, up to its zero: what a list of zero-terminated strings shows,
// without a walk for the length first.
char* write_sjis_string_as_utf8(char* out, const char* sjis);

// Unicode of one code page 932 code (a byte, or lead * 256 + trail); 0 when it has none.
char32_t sjis_code_to_unicode(std::uint16_t code);

// True for a Shift-JIS lead byte (81h-9Fh, E0h-FCh).
inline bool is_sjis_lead(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The one step of every walk over Shift-JIS text: the bytes of the character that starts at
// text[i], 2 for a lead byte followed by a non-zero byte, 1 for any other byte (a lone lead byte at
// the end stands for itself; the game's rules count it as no character).
inline std::size_t sjis_char_bytes(std::string_view text, std::size_t i) {
  return is_sjis_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1] != 0 ? 2 : 1;
}

// The same for zero-terminated text, at its first byte (not the terminating zero).
inline std::size_t sjis_char_bytes(const char* text) {
  return is_sjis_lead(static_cast<unsigned char>(text[0])) && text[1] != 0 ? 2 : 1;
}

}  // namespace platform

#include "platform/text/encoding.h"

#include <algorithm>

#include "platform/text/sjis_literal.h"

namespace platform {
namespace {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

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
  const auto* begin = std::begin(sjis::sjis_to_unicode_table);
  const auto* end = std::end(sjis::sjis_to_unicode_table);
  const auto* found = std::lower_bound(
      begin, end, code, [](const sjis::SjisPair& pair, std::uint16_t c) { return pair.sjis < c; });
  return found != end && found->sjis == code ? found->unicode : 0;
}

std::string sjis_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = sjis_char_bytes(text, i);
    auto code = length == 2 ? static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]))
                            : std::uint16_t{b};
    char32_t c = sjis_code_to_unicode(code);
    append_utf8(out, c == 0 && code != 0 ? 0xFFFD : c);
    i += length;
  }
  return out;
}

}  // namespace platform

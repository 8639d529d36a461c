#include "decoding.h"

#include <cctype>

#include "decoding_host.h"

namespace dic {
namespace {

// UTF-8 as RFC 3629 has it: shortest forms only, no surrogates, nothing beyond U+10FFFF. Used to
// tell the encoding, and to check what the host decoded from UTF-8.
bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                         : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || text.size() - i < length) return false;
    auto second = static_cast<unsigned char>(text[i + 1]);
    unsigned char low = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
    unsigned char high = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// EUC-JP's shape: JIS X 0208 as two bytes A1h-FEh, half-width kana after 8Eh, JIS X 0212 after 8Fh.
bool valid_euc_jp(std::string_view text) {
  auto high = [](unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; };
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80 ? 1 : byte == 0x8F ? 3 : byte == 0x8E || high(byte) ? 2 : 0;
    if (length == 0 || text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!high(static_cast<unsigned char>(text[i + k]))) return false;
    }
    if (byte == 0x8E && static_cast<unsigned char>(text[i + 1]) > 0xDF) return false;
    i += length;
  }
  return true;
}

bool is_ascii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The bytes of one line of an 8-bit source after start (its LF included), or of a UTF-16 one (its
// code unit 000Ah included).
std::size_t line_end(std::string_view bytes, std::size_t start, Encoding encoding) {
  if (encoding == Encoding::utf8 || encoding == Encoding::euc_jp) {
    std::size_t newline = bytes.find('\n', start);
    return newline == std::string_view::npos ? bytes.size() : newline + 1;
  }
  const std::size_t low = encoding == Encoding::utf16le ? 0 : 1;
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    if (bytes[i + low] == '\n' && bytes[i + 1 - low] == 0) return i + 2;
  }
  return bytes.size();
}

// What the Emacs cookie "-*- coding: NAME -*-" (or "coding:NAME") on line 1 or 2 declares.
enum class Declared { none, utf8, euc_jp };

Declared declared_encoding(std::string_view bytes) {
  std::size_t first = bytes.find('\n');
  std::size_t second = first == std::string_view::npos ? first : bytes.find('\n', first + 1);
  std::string head(bytes.substr(0, second));
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t at = head.find("coding:");
  if (at == std::string::npos) return Declared::none;
  std::size_t name = head.find_first_not_of(" \t", at + 7);
  if (name == std::string::npos) return Declared::none;
  std::string_view value = std::string_view(head).substr(name);
  if (value.starts_with("utf-8") || value.starts_with("utf8")) return Declared::utf8;
  if (value.starts_with("euc-j") || value.starts_with("japanese-iso-8bit")) return Declared::euc_jp;
  return Declared::none;
}

// UTF-8 or EUC-JP, for a source without a byte-order mark.
Encoding guess_encoding(std::string_view bytes) {
  std::size_t utf8_lines = 0;
  std::size_t euc_lines = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = line_end(bytes, start, Encoding::utf8);
    std::string_view line = bytes.substr(start, end - start);
    start = end;
    if (is_ascii(line)) continue;
    utf8_lines += valid_utf8(line);
    euc_lines += valid_euc_jp(line);
  }
  if (utf8_lines != euc_lines) return utf8_lines > euc_lines ? Encoding::utf8 : Encoding::euc_jp;
  return declared_encoding(bytes) == Declared::euc_jp ? Encoding::euc_jp : Encoding::utf8;
}

}  // namespace

const char* encoding_name(Encoding encoding) {
  switch (encoding) {
    case Encoding::euc_jp:
      return "EUC-JP";
    case Encoding::utf16le:
      return "UTF-16LE";
    case Encoding::utf16be:
      return "UTF-16BE";
    default:
      return "UTF-8";
  }
}

DecodedText decode_lines(std::string_view bytes) {
  DecodedText decoded;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    decoded.encoding = Encoding::utf8;
  } else if (bytes.starts_with("\xFF\xFE")) {
    bytes.remove_prefix(2);
    decoded.encoding = Encoding::utf16le;
  } else if (bytes.starts_with("\xFE\xFF")) {
    bytes.remove_prefix(2);
    decoded.encoding = Encoding::utf16be;
  } else {
    decoded.encoding = guess_encoding(bytes);
  }
  LineDecoder decoder;
  if (!open_line_decoder(decoded.encoding, decoder)) {
    // Every host converts these four; without them no line can be read.
    decoded.lines = decoded.bad_lines = bytes.empty() ? 0 : 1;
    decoded.first_bad_line = decoded.lines;
    return decoded;
  }
  decoded.utf8.reserve(bytes.size() + bytes.size() / 2);
  std::size_t number = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = line_end(bytes, start, decoded.encoding);
    std::string_view line = bytes.substr(start, end - start);
    start = end;
    ++number;
    const std::size_t before = decoded.utf8.size();
    bool ok = decode_line(decoder, line, decoded.utf8);
    // glibc's UTF-8 decoder lets code points beyond U+10FFFF through, and a host may let more.
    if (ok && decoded.encoding == Encoding::utf8 && !valid_utf8(line)) {
      decoded.utf8.resize(before);
      ok = false;
    }
    if (decoded.utf8.size() > before && decoded.utf8.back() == '\n') decoded.utf8.pop_back();
    const bool blank = decoded.utf8.find_first_not_of(" \t\r", before) == std::string::npos;
    if (!ok) {
      ++decoded.bad_lines;
      if (decoded.first_bad_line == 0) decoded.first_bad_line = number;
    }
    decoded.lines += !ok || !blank;
    decoded.utf8 += '\n';
  }
  close_line_decoder(decoder);
  return decoded;
}

}  // namespace dic

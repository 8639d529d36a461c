#include <windows.h>

#include "decoding_host.h"

namespace dic {
namespace {

// UTF-16 code units without a lone surrogate, which WideCharToMultiByte would otherwise turn into
// a replacement character on some systems.
bool paired_surrogates(const std::wstring& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    wchar_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

// The line's UTF-16 code units: from the code page for the 8-bit encodings, strictly; as they
// stand, in the line's byte order, for UTF-16 (code pages 1200 and 1201 are not open to
// MultiByteToWideChar).
bool utf16_units(Encoding encoding, std::string_view line, std::wstring& units) {
  if (encoding == Encoding::utf16le || encoding == Encoding::utf16be) {
    if (line.size() % 2 != 0) return false;
    const std::size_t low = encoding == Encoding::utf16le ? 0 : 1;
    units.resize(line.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
      units[i] = static_cast<wchar_t>(static_cast<unsigned char>(line[2 * i + low]) |
                                      static_cast<unsigned char>(line[2 * i + 1 - low]) << 8);
    }
    return true;
  }
  const UINT code_page = encoding == Encoding::euc_jp ? 20932 : CP_UTF8;
  const int length = static_cast<int>(line.size());
  int count = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, line.data(), length, nullptr, 0);
  if (count <= 0) return false;
  units.resize(static_cast<std::size_t>(count));
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, line.data(), length, units.data(), count) ==
         count;
}

}  // namespace

bool open_line_decoder(Encoding encoding, LineDecoder& decoder) {
  decoder.encoding = encoding;
  return encoding != Encoding::euc_jp || IsValidCodePage(20932);
}

bool decode_line(LineDecoder& decoder, std::string_view line, std::string& out) {
  if (line.empty()) return true;
  std::wstring units;
  if (!utf16_units(decoder.encoding, line, units) || !paired_surrogates(units)) return false;
  const int length = static_cast<int>(units.size());
  int bytes =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  const std::size_t before = out.size();
  out.resize(before + static_cast<std::size_t>(bytes));
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units.data(), length, out.data() + before, bytes,
                          nullptr, nullptr) != bytes) {
    out.resize(before);
    return false;
  }
  return true;
}

void close_line_decoder(LineDecoder&) {}

}  // namespace dic

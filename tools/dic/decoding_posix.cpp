/*
 * Converts lines to UTF-8 through one iconv descriptor, opened once, reused for each line and
 * closed last.
 */
#include <iconv.h>

#include <cerrno>

#include "decoding_host.h"

namespace dic {

bool open_line_decoder(Encoding encoding, LineDecoder& decoder) {
  iconv_t converter = iconv_open("UTF-8", encoding_name(encoding));
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  decoder.handle = converter;
  decoder.encoding = encoding;
  return true;
}

bool decode_line(LineDecoder& decoder, std::string_view line, std::string& out) {
  auto converter = static_cast<iconv_t>(decoder.handle);
  const std::size_t before = out.size();
  // Clears any conversion state that a line failing midway left in the shared descriptor.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(line.data());
  std::size_t in_left = line.size();
  while (in_left > 0) {
    char chunk[4096];
    char* at = chunk;
    std::size_t out_left = sizeof chunk;
    std::size_t result = iconv(converter, &in, &in_left, &at, &out_left);
    out.append(chunk, static_cast<std::size_t>(at - chunk));
    // E2BIG only means a full chunk: 5000 ASCII bytes of UTF-8 take two passes, 4096 and then 904.
    // Other errors, a cut-off last character included, undo the whole line.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.resize(before);
      return false;
    }
  }
  return true;
}

void close_line_decoder(LineDecoder& decoder) {
  iconv_close(static_cast<iconv_t>(decoder.handle));
  decoder.handle = nullptr;
}

}  // namespace dic

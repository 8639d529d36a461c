#include "euc_jp.h"

#include <iconv.h>

#include <cerrno>

namespace dic {

std::string euc_jp_to_utf8(std::string_view euc) {
  std::string utf8;
  iconv_t converter = iconv_open("UTF-8", "EUC-JP");
  if (converter == reinterpret_cast<iconv_t>(-1)) return utf8;
  char chunk[4096];
  char* in = const_cast<char*>(euc.data());
  std::size_t in_left = euc.size();
  while (in_left > 0) {
    char* out = chunk;
    std::size_t out_left = sizeof chunk;
    std::size_t result = iconv(converter, &in, &in_left, &out, &out_left);
    utf8.append(chunk, static_cast<std::size_t>(out - chunk));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or a sequence cut off by the end: one replacement character for one byte.
      utf8 += "\uFFFD";
      ++in;
      --in_left;
    }
  }
  iconv_close(converter);
  return utf8;
}

}  // namespace dic

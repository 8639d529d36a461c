#include <cstdio>
#include <string>

#include "dic.h"
#include "platform/text/encoding.h"
#include "words/dictionary_reader.h"

namespace dic {

int list_command(const Arguments& arguments) {
  if (arguments.size() != 1) return usage();
  std::string bytes;
  if (!read_host_file(arguments[0], bytes)) return 2;
  words::read_entries(bytes, [](const words::Token& token) {
    // Through data(), as zero-terminated strings: what insert_after copies into the list.
    std::string line = platform::sjis_to_utf8(token.compound.data());
    line += '\t';
    line += platform::sjis_to_utf8(token.reading.data());
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    return true;
  });
  return std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace dic

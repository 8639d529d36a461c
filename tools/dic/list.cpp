#include <string>
#include <string_view>

#include "dic.h"
#include "output.h"
#include "platform/text/encoding.h"
#include "words/dictionary_reader.h"

namespace dic {

int list_command(const Arguments& arguments) {
  if (arguments.size() != 1) return usage();
  std::string bytes;
  if (!read_host_file(arguments[0], bytes)) return 2;
  words::read_entries(bytes, [](const words::Token& token) {
    // Through data(), as zero-terminated strings: what insert_after copies into the list.
    std::string_view compound(token.compound.data());
    std::string_view reading(token.reading.data());
    char* out = output_room((compound.size() + reading.size()) * 3 + 2);
    out = platform::write_sjis_as_utf8(out, compound);
    *out++ = '\t';
    out = platform::write_sjis_as_utf8(out, reading);
    *out++ = '\n';
    output_written(out);
    return true;
  });
  return finish_output() ? 0 : 2;
}

}  // namespace dic

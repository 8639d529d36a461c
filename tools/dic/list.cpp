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
  std::string& out = output_block();
  words::read_entries(bytes, [&out](const words::Token& token) {
    // Through data(), as zero-terminated strings: what insert_after copies into the list.
    platform::append_sjis_as_utf8(out, std::string_view(token.compound.data()));
    out += '\t';
    platform::append_sjis_as_utf8(out, std::string_view(token.reading.data()));
    out += '\n';
    flush_output_if_full();
    return true;
  });
  return finish_output() ? 0 : 2;
}

}  // namespace dic

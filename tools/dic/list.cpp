#include <string>

#include "command_files.h"
#include "dic.h"
#include "output.h"
#include "words/dictionary_reader.h"

namespace dic {

int list_command(const Arguments& arguments) {
  if (arguments.size() != 1) return usage();
  std::string bytes;
  if (!read_input(arguments[0], bytes)) return 2;
  words::read_entries(bytes, [](const words::Token& token) {
    // Through data(), as zero-terminated strings: what insert_after copies into the list.
    put_sjis(token.compound.data());
    put_text("\t");
    put_sjis(token.reading.data());
    put_text("\n");
    return true;
  });
  return finish_output() ? 0 : 2;
}

}  // namespace dic

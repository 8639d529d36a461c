#include <string>

#include "command_files.h"
#include "dic.h"
#include "output.h"
#include "words/dictionary_reader.h"

namespace dic {

int list_command(const Arguments& arguments) {
  if (arguments.size() != 1) return usage();
  bool read = read_entries_in_blocks(arguments[0], [](const words::Token& token) {
    // Up to the first zero byte, as zero-terminated strings: what insert_after copies into the list.
    put_entry(token.compound, token.reading);
  });
  bool written = finish_output();
  return read && written ? 0 : 2;
}

}  // namespace dic

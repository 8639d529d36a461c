/*
 * Builds dictionary lines in a growing string or a caller's buffer; both forms must stay byte for
 * byte the same.
 */
#include "words/dictionary_line.h"

#include <cstring>

namespace words {

void append_entry_line(std::string& out, std::string_view compound, std::string_view reading) {
  out += '"';
  out += compound;
  out += "\",\"";
  out += reading;
  out += "\"\r\n";
}

char* write_entry_line(char* out, std::string_view compound, std::string_view reading) {
  *out++ = '"';
  std::memcpy(out, compound.data(), compound.size());
  out += compound.size();
  std::memcpy(out, "\",\"", 3);
  out += 3;
  std::memcpy(out, reading.data(), reading.size());
  out += reading.size();
  // No zero is written; pieces of 4 and 8 bytes end 19 bytes on.
  std::memcpy(out, "\"\r\n", 3);
  return out + 3;
}

}  // namespace words

#include "words/dictionary_line.h"

namespace words {

void append_entry_line(std::string& out, std::string_view compound, std::string_view reading) {
  out += '"';
  out += compound;
  out += "\",\"";
  out += reading;
  out += "\"\r\n";
}

}  // namespace words

/*
 * Tries the console first and falls back to plain bytes when the stream is none.
 */
#include <string>

#include "console_text.h"
#include "platform/text/wide_text.h"

namespace dic {

bool write_text(std::FILE* stream, std::string_view utf8) {
  const platform::ConsoleWrite console = platform::write_to_console(stream, std::string(utf8));
  // A failed console write ends here, without trying the bytes.
  if (console != platform::ConsoleWrite::not_console) return console == platform::ConsoleWrite::written;
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

}  // namespace dic

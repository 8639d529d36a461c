/*
 * Tries the console first; only a stream that is not one gets the bytes through stdio, flushed
 * even when fputs failed.
 */
#include "platform/machine/detail/host_text.h"
#include "platform/text/wide_text.h"

namespace platform {

bool write_host_text(std::FILE* stream, const std::string& utf8) {
  const ConsoleWrite console = write_to_console(stream, utf8);
  if (console != ConsoleWrite::not_console) return console == ConsoleWrite::written;
  const bool written = std::fputs(utf8.c_str(), stream) >= 0;
  return std::fflush(stream) == 0 && written;
}

}  // namespace platform

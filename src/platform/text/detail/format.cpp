/*
 * Formats in two vsnprintf passes: the first measures, the second writes into a string of that
 * size.
 */
#include "platform/text/detail/format.h"

#include <cstdio>

namespace platform {

std::string format_text(const char* format, std::va_list arguments) {
  std::va_list copy;
  // Measuring uses up a va_list, so it gets a copy and arguments stays fresh for writing.
  va_copy(copy, arguments);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

}  // namespace platform

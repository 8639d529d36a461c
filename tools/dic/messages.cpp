#include "messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "console_text.h"

namespace dic {

void say(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length > 0) {
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    write_text(stderr, text);
  }
  va_end(again);
}

}  // namespace dic

/*
 * Formats each message whole into a string, which say writes at once and tell adds to the caller's
 * text.
 */
#include "messages.h"

#include <cstdarg>
#include <cstdio>

#include "console_text.h"

namespace dic {
namespace {

void append_formatted(std::string& text, const char* format, std::va_list values) {
  std::va_list again;
  // The measuring pass uses values up, so the writing pass needs its own copy.
  va_copy(again, values);
  const int length = std::vsnprintf(nullptr, 0, format, values);
  if (length > 0) {
    const std::size_t at = text.size();
    // One byte more for the zero vsnprintf writes, dropped again below: "abc" adds 4, then leaves
    // 3.
    text.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    text.pop_back();
  }
  va_end(again);
}

}  // namespace

void say(const char* format, ...) {
  std::va_list values;
  va_start(values, format);
  std::string text;
  append_formatted(text, format, values);
  va_end(values);
  if (!text.empty()) write_text(stderr, text);
}

void tell(std::string& told, const char* format, ...) {
  std::va_list values;
  va_start(values, format);
  append_formatted(told, format, values);
  va_end(values);
}

}  // namespace dic

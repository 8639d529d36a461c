#pragma once
// printf-style formatting into a string, for the console's output and the fatal messages.
#include <cstdarg>
#include <string>

namespace platform {

// Called by console_printf and fatal with their own argument lists: the text that vprintf would
// write (Shift-JIS in, Shift-JIS out; the bytes are not looked at).
std::string format_text(const char* format, std::va_list arguments);

}  // namespace platform

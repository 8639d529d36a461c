#pragma once
// The utility's messages on standard error, formatted as printf formats them and written through
// write_text (console_text.h): a file name or a compound in one reads on a Windows console of any
// code page as on a Linux terminal. Any command calls them.
#include <string>

namespace dic {

// Writes one message now.
[[gnu::format(printf, 1, 2)]] void say(const char* format, ...);

// Appends one message to told, for a command that says them together later (import, once its
// progress bar is gone).
[[gnu::format(printf, 2, 3)]] void tell(std::string& told, const char* format, ...);

}  // namespace dic

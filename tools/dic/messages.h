#pragma once
// The utility's messages on standard error, formatted as printf formats them and written through
// write_text (console_text.h): a file name or a compound in one reads on a Windows console of any
// code page as on a Linux terminal. Any command calls it, once a message.

namespace dic {

[[gnu::format(printf, 1, 2)]] void say(const char* format, ...);

}  // namespace dic

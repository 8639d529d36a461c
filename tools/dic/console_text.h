#pragma once
// The utility's text (UTF-8 on every system) on standard output. Implemented once per operating
// system: Linux's terminals, files and pipes take the bytes as they are; a Windows console would
// read bytes in its own code page (932 on a Japanese system), so console_text_windows.cpp gives
// it the text through the wide API, and files and pipes get the bytes as Linux writes them.
#include <cstdio>
#include <string_view>

namespace dic {

// Writes the UTF-8 text, whole characters, to stream (stdout or stderr); false when not all of
// it could be written.
bool write_text(std::FILE* stream, std::string_view utf8);

}  // namespace dic

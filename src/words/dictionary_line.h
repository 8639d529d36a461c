#pragma once
// The one line format of a dictionary file, shared by the game's writes and the utility's import.
#include <string>
#include <string_view>

namespace words {

// Appends "\"compound\",\"reading\"" and CR LF: what "\"%s\",\"%s\"\n" gives through a DOS text-mode stream.
void append_entry_line(std::string& out, std::string_view compound, std::string_view reading);

}  // namespace words

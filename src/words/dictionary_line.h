#pragma once
// The one line format of a dictionary file, shared by the game's writes and the utility's import.
#include <cstddef>
#include <string>
#include <string_view>

namespace words {

// Appends "\"compound\",\"reading\"" and CR LF: what "\"%s\",\"%s\"\n" gives through a DOS text-mode stream.
void append_entry_line(std::string& out, std::string_view compound, std::string_view reading);

// Bytes of that line: the pieces, four quotes, the comma, CR and LF.
constexpr std::size_t entry_line_length(std::string_view compound, std::string_view reading) {
  return compound.size() + reading.size() + 7;
}

// Writes the same line at out, which has room for entry_line_length bytes, for a writer with a
// buffer of its own (merge); returns the end of the line.
char* write_entry_line(char* out, std::string_view compound, std::string_view reading);

}  // namespace words

#pragma once
// The utility's standard output: UTF-8 for the terminal, gathered into large blocks. Every command
// prints through here, so the Shift-JIS conversion happens in this one place at the host boundary.
#include <cstddef>
#include <string_view>

namespace dic {

// Appends Shift-JIS text (a compound, a reading) as UTF-8. Called per field by every command.
void put_sjis(std::string_view sjis);

// Appends text that is UTF-8 already (labels, numbers, tabs, line ends).
void put_text(std::string_view utf8);

// Appends a count in decimal digits.
void put_number(std::size_t value);

// Writes out what is gathered; the commands call it once before they return. False when the
// output could not be written (a closed pipe, a full disk).
bool flush_output();

}  // namespace dic

#pragma once
// The utility's standard output: UTF-8 for the terminal, gathered into blocks of about a
// megabyte, so that a dictionary of a million lines costs a few dozen writes. Every command
// prints through here, and Shift-JIS becomes UTF-8 only here, at the host boundary.
#include <cstddef>
#include <string>
#include <string_view>

namespace dic {

// Called once at the end of a command: writes what is left; false when any write failed (a
// closed pipe, a full disk).
bool finish_output();

// Appends Shift-JIS text (a compound, a reading) as UTF-8, writing the block out first when it
// is full.
void put_sjis(std::string_view sjis);

// Appends one line of list: compound, a tab, reading and a line end, each of the two up to its
// first zero byte (pieces as the reader leaves them, zero-terminated).
void put_entry(std::string_view compound, std::string_view reading);

// Appends text that is UTF-8 already (labels, tabs, line ends), likewise.
void put_text(std::string_view utf8);

// Appends a count in decimal digits.
void put_number(std::size_t value);

}  // namespace dic

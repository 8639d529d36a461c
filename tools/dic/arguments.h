#pragma once
// What the commands read from their command lines beside file names: the game's length option,
// counts and a kanji.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dic {

using Arguments = std::vector<std::string>;

// The value of a length limit, "2" to "9" as the game's /M option takes it; 0 when it is none.
int parse_max_chars(const std::string& text);

// The game's length option at arguments[i]: "/M n" or "/Mn", M in either case. When it is one,
// sets max_chars (0 for a bad value), moves i to its last argument and returns true.
bool take_length_option(const Arguments& arguments, std::size_t& i, int& max_chars);

// The arguments of a command that takes only the length option beside its files: sets max_chars
// (2 when not given) and positional to the other arguments in order. False for a bad length or a
// number of other arguments other than wanted.
bool take_length_and_files(const Arguments& arguments, std::size_t wanted, int& max_chars,
                           std::vector<std::string>& positional);

// A count given on the command line (digits only); false when text is none.
bool parse_count(const std::string& text, std::size_t& count);

// One kanji typed on the command line in UTF-8, as its Shift-JIS code; false after a message on
// standard error when text is not exactly one character or that character is not a kanji.
bool parse_kanji(const std::string& text, std::uint16_t& code);

}  // namespace dic

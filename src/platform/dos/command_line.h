#pragma once
// The command line as the game reads it: the host's UTF-8 arguments in Shift-JIS.
#include <string>
#include <vector>

namespace platform {

// A character that code page 932 lacks, as it arrives in an argument: a zero byte, which no name
// or option of the game holds, so that it cannot pass for a typed "?".
inline constexpr char lacking_in_argument = '\0';

// The arguments after the program's name, each converted to Shift-JIS.
std::vector<std::string> game_arguments(int argc, char** argv);

}  // namespace platform

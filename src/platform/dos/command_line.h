#pragma once
// The command line as the game reads it: the host's arguments in Shift-JIS. Implemented once per
// operating system (command_line_posix.cpp: argv in UTF-8; command_line_windows.cpp: the wide
// command line).
#include <string>
#include <vector>

namespace platform {

// A character that code page 932 lacks, as it arrives in an argument: a zero byte, which no name
// or option of the game holds, so that it cannot pass for a typed "?".
inline constexpr char lacking_in_argument = '\0';

// The arguments after the program's name, each converted to Shift-JIS.
std::vector<std::string> game_arguments(int argc, char** argv);

}  // namespace platform

#pragma once
// The command line as the game reads it: the host's UTF-8 arguments in Shift-JIS.
#include <string>
#include <vector>

namespace platform {

// The arguments after the program's name, each converted to Shift-JIS.
std::vector<std::string> game_arguments(int argc, char** argv);

}  // namespace platform

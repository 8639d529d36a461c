#pragma once
// The utility's command line as its commands take it: every argument in UTF-8, the kanji of next
// and the file names alike. Implemented once per operating system: command_line_posix.cpp passes
// Linux's arguments on as they come; command_line_windows.cpp reads Windows' command line in
// UTF-16, since its narrow arguments are in the ANSI code page and turn what that lacks into "?".
#include "arguments.h"

namespace dic {

// Every argument after the program's name. Called once by main.
Arguments command_line(int argc, char** argv);

}  // namespace dic

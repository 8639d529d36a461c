#pragma once
// The terminal a program was started from, for the dictionary utility's progress bar.
// Implemented once per operating system (terminal_posix.cpp, terminal_windows.cpp).

namespace platform {

// Whether standard error goes to a terminal (not to a file or a pipe), so that a line redrawn in
// place can be read there.
bool standard_error_is_terminal();

}  // namespace platform

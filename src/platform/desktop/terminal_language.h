#pragma once
// The language of the terminal a program was started from, for its --help. Implemented once per
// operating system (terminal_language_posix.cpp, terminal_language_windows.cpp).

namespace platform {

// Whether the terminal speaks Japanese.
bool terminal_is_japanese();

}  // namespace platform

#pragma once
// The operating system's requests to end the program, turned into quit requests like a closed
// window. Implemented once per operating system (quit_signals_posix.cpp, quit_signals_windows.cpp).

namespace platform {

// Called once by set_quit_handler. From then on SIGTERM, SIGINT and SIGHUP (a desktop logging
// out, a Ctrl+C, the terminal closed) reach the next wait through note_quit_signal, and SIGXFSZ is
// ignored, so that a write beyond the file-size limit fails like a full disk instead of ending
// the game.
void watch_quit_signals();

}  // namespace platform

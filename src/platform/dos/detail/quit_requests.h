#pragma once
// The system's ways of asking the program to quit, beside the closed window: signals on Linux;
// the console's Ctrl+C, Ctrl+Break and close, and the end of the session, on Windows. One
// implementation file per system (program_posix.cpp, program_windows.cpp).

namespace platform {

// Called once by set_quit_handler: from then on the system's quit requests call
// note_quit_request, and a write beyond the file-size limit fails like a full disk.
void watch_quit_requests();

// Called from a signal handler or another thread: the game's next wait runs the shell's quit
// handler, as for a closed window.
void note_quit_request();

// Called by a host whose system ends the program as soon as it is answered (Windows ending the
// session): runs the shell's quit handler now, so that the save completes first, and ends the
// program; returns at once when the handler is already running.
void quit_before_answering();

}  // namespace platform

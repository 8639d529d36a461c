#pragma once
// How the program ends, and the one way out the desktop adds: closing the window.

namespace platform {

// Ends the program with the exit code; the host side is released first. Every exit of the game,
// normal or fatal, goes through here.
[[noreturn]] void exit_program(int code);

// The shell's answer to the player closing the window (or the desktop asking the program to
// quit): called from whichever wait the game is in when the request arrives. It must end the
// program through exit_program.
using QuitHandler = void (*)();

// Called once at start-up. From then on SIGTERM, SIGINT and SIGHUP (a desktop logging out, a
// Ctrl+C, the terminal closed) are quit requests like a closed window, and SIGXFSZ is ignored,
// so that a write beyond the file-size limit fails like a full disk instead of ending the game.
void set_quit_handler(QuitHandler handler);

}  // namespace platform

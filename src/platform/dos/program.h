#pragma once
// How the program ends, and the one way out the desktop adds: closing the window.

namespace platform {

// Ends the program with the exit code; the host side is released first. Every exit of the game,
// normal or fatal, goes through here.
[[noreturn]] void exit_program(int code);

// Where a fatal ending's message goes and what it gives back on the way out; the game's normal
// shut-down never runs on these paths.
enum class FatalEnding {
  console,                        // the start-up checks: the console (and the host terminal)
  standard_error,                 // the dictionary file: standard error, nothing given back
  standard_error_then_text_mode,  // panel memory: standard error, then the screen back to text
};

// Every fatal ending of the game: writes the Shift-JIS message, formatted like printf, where the
// ending says, gives back what it says and ends the program with exit_code. Callable from any
// depth of the game; nothing else on a fatal path calls exit_program.
[[noreturn]] [[gnu::format(printf, 3, 4)]] void fatal(FatalEnding ending, int exit_code, const char* format,
                                                      ...);

// The shell's answer to the player closing the window (or the desktop asking the program to
// quit): called from whichever wait the game is in when the request arrives. It must end the
// program through exit_program.
using QuitHandler = void (*)();

// Called once at start-up. From then on SIGTERM, SIGINT and SIGHUP (a desktop logging out, a
// Ctrl+C, the terminal closed) are quit requests like a closed window, and SIGXFSZ is ignored,
// so that a write beyond the file-size limit fails like a full disk instead of ending the game.
void set_quit_handler(QuitHandler handler);

// The game's part of a wait for another program, called with waiting true about every ten
// milliseconds while the file service waits for a lock that another window holds (dos/files.h),
// after the window was served (the picture shown, the host's input taken, a quit request
// answered), and with false once when the wait is over. set_busy_handler is called once at
// start-up; it installs the file service's lock wait pass. The handler draws the pointer on the
// mouse meanwhile and takes it away at the end; presses wait for the game's next poll.
using BusyHandler = void (*)(bool waiting);
void set_busy_handler(BusyHandler handler);

}  // namespace platform

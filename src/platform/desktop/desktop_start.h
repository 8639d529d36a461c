#pragma once
// What the desktop adds to a program's start, before the game reads its options: the terminal it
// was started from, and the folder it plays in. Implemented once per operating system
// (desktop_start_posix.cpp, desktop_start_windows.cpp).

namespace platform {

// Called by main first, before anything is written. A Windows program of the GUI subsystem has no
// console: started from one, it takes that console for standard output and standard error (and
// so its Ctrl+C, Ctrl+Break and close) unless they were redirected. On Linux the terminal is
// there already.
void take_starting_terminal();

// Called by main after --help and --version, before the game. With the argument --data-folder
// (Windows' Start-menu entry passes it) changes into the player's data folder,
// %APPDATA%\mojitsunagi, creating it when it is missing, and answers -1; when that fails, names
// the folder and the cause in a message box and on standard error and answers 1, the exit code
// main ends with. Without the argument, and on Linux, where the launcher does this, answers -1.
int enter_data_folder(int argc, char** argv);

// The lines of the usage that differ between systems: the options the desktop adds (each line
// ending in a newline, or none), and where the menu's entry plays.
struct DesktopUsage {
  const char* options;
  const char* menu_folder;
};
DesktopUsage desktop_usage(bool japanese);

}  // namespace platform

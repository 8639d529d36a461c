#pragma once
// Closing the window is the desktop's way out, which the PC-98 did not have: wherever the game
// waits, what it accepted is saved and it shuts down normally (exit code 1 when a file could not
// take it).

namespace shell {

// Installed once at start-up as the platform's quit handler.
void handle_window_close();

}  // namespace shell

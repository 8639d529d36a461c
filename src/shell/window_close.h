#pragma once
// Closing the window is the desktop's way out, which the PC-98 did not have: wherever the game
// waits, what it accepted is saved and it shuts down normally.

namespace shell {

// Installed once at start-up as the platform's quit handler.
void handle_window_close();

// The player loop says when a dictionary is loaded, so that a close saves into the right file.
void set_dictionary_loaded(bool loaded);

}  // namespace shell

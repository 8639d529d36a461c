#pragma once
// The screenshot key: the emulated screen, as the window shows it, saved as a PNG.

namespace platform::sdl {

// Called by the input on F12 and PrintScreen: writes the 640x400 screen, the text over the
// graphics, as mojitsunagi-YYYYMMDD-HHMMSS.png into the player's pictures folder (the current
// folder when there is none), never over an existing file; the game's state is left untouched.
void save_screenshot();

}  // namespace platform::sdl

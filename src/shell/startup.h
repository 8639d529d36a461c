#pragma once
// The checks that decide whether this machine can run the game at all.

namespace shell {

// Opens the 640x400 16-colour screen and hides the text cursor; without it, says so and ends the
// program with exit code 1.
void check_graphics_mode();

// Finds the mouse driver, installs the hand pointer and puts it on はじめる; without a driver,
// prints the banner and the driver requirement on a cleared screen and ends with exit code 1.
void check_mouse();

}  // namespace shell

#pragma once
// The game's random numbers: the computer's draws, and the menu's idle draws that vary them.
// Implemented once per operating system (random_posix.cpp, random_windows.cpp); both give the
// same numbers for the same seed, and unseeded both start as if seeded with 1.

namespace platform {

// The next number, 0 to 2,147,483,647 (31 bits). Called by the rooms of the game on the main
// thread only.
int random_draw();

// Restarts the sequence from seed. The game never calls it; tests do, to choose a draw.
void random_seed(unsigned seed);

}  // namespace platform

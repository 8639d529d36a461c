#pragma once
// The machine's clock, as the game may read it.
#include <cstdint>

namespace platform {

// Sixtieths of a second since start-up by the host's clock (in tests, the headless script's).
// The menu loop reads it around each pass: its waits sleep until the mouse moves, and it draws a
// random number for every pass that a loop polling at 60 passes a second would have made.
std::uint64_t sixtieths_elapsed();

}  // namespace platform

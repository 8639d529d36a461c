#pragma once
// The program: start-up, the player loop and shut-down. main only calls this.

namespace shell {

// Runs the game with its command-line arguments; never returns (every way out is an exit code).
[[noreturn]] void run(int argc, char** argv);

}  // namespace shell

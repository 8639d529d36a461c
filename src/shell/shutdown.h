#pragma once
// Giving the machine back as the game found it.

namespace shell {

// After the quit dialog (or the window's close request): text cursor on, default screen mode,
// input method's start state, text-screen settings, graphics services; exit code 0.
[[noreturn]] void shut_down();

}  // namespace shell

#pragma once
// Giving the machine back as the game found it.

namespace shell {

// After the quit dialog (or the window's close request): text cursor on, default screen mode,
// input method's start state, text-screen settings, graphics services; then the exit code: 0, or
// 1 when learned compounds could not be written.
[[noreturn]] void shut_down(int exit_code);

}  // namespace shell

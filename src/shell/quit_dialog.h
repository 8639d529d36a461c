#pragma once
// The question after もうやめる: another player, or the end.

namespace shell {

// Called by the player loop with the pointer hidden, after the new entries are saved. Waits for
// a click on one of the two options: 0 for a change of player, 1 for quitting. The dialog is gone
// and the pointer hidden on return.
int ask_quit();

}  // namespace shell

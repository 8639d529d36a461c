#pragma once
// The main menu: はじめる, もうやめる and おしえる, driven by the mouse alone.

namespace shell {

// Called once per player with the pointer shown and the dictionary loaded; returns after
// もうやめる has saved the new entries. Each pass advances the random generator by one draw.
void run_menu_loop();

}  // namespace shell

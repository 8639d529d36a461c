#pragma once
// Which dictionary the next player's games use: the shared one, or a personal one named after
// the player, whose name is asked for (shell/name_entry.h).

namespace shell {

// Called by draw_play_screen. Waits for a click on one of the two options; on return
// words::dictionary_file_name and player_name name what to use, the dialog is gone and the pointer
// hidden.
void choose_dictionary();

}  // namespace shell

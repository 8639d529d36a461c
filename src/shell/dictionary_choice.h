#pragma once
// Which dictionary the next player's games use: the shared one, or a personal one named after
// the player, whose name is asked for.

namespace shell {

// Called by draw_play_screen. Waits for a click on one of the two options; on return
// dictionary_file_name and player_name name what to use, the dialog is gone and the pointer
// hidden.
void choose_dictionary();

// Called by choose_dictionary for the personal dictionary. Asks until the name has at most four
// characters, fits player_name and holds no single-byte "\", "/" or ":"; a name sets player_name
// and dictionary_file_name (the name and ".dic"), an empty line keeps both as they were.
void enter_player_name();

}  // namespace shell

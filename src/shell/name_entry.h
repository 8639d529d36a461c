#pragma once
// The player's name for a personal dictionary, typed into a field of its own through the input
// method.

namespace shell {

// Called by choose_dictionary for the personal dictionary. Asks until the name has at most four
// characters, fits player_name and holds no single-byte "\", "/" or ":"; a name sets player_name
// and words::dictionary_file_name (the name and ".dic"), an empty line keeps both as they were.
void enter_player_name();

}  // namespace shell

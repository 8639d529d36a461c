#pragma once
// What the shell's dialogs share for the whole run: the dictionary and player names, the limit on
// a compound's length, and the three menu buttons. All text is Shift-JIS, zero-terminated.
#include <array>
#include <cstdint>

#include "widgets/panel.h"

namespace shell {

// The shared dictionary's name (12 bytes and the zero); only the /F option changes it.
extern std::array<char, 13> default_dictionary_file_name;
// The dictionary in use: set by the dictionary choice and the name entry.
extern std::array<char, 13> dictionary_file_name;
// "あなた　": the name shown while the shared dictionary is in use.
extern std::array<char, 9> default_player_name;
// The name down the player's name column.
extern std::array<char, 9> player_name;
// Largest number of characters in a compound (the /M option, 2 to 9).
extern std::int16_t max_compound_chars;
// はじめる, もうやめる, おしえる, filled each time the play screen is drawn.
extern std::array<widgets::Rect, 3> menu_buttons;

}  // namespace shell

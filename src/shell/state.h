#pragma once
// What the shell's dialogs share for the whole run: the player's names and the three menu
// buttons. All text is Shift-JIS, zero-terminated. (The dictionary's name is the word store's,
// words/dictionary_file.h; the limit on a compound's length the entry checks', rules/word_entry.h.)
#include <array>

#include "widgets/panel.h"

namespace shell {

// "あなた　": the name shown while the shared dictionary is in use.
extern std::array<char, 9> default_player_name;
// The name down the player's name column.
extern std::array<char, 9> player_name;
// はじめる, もうやめる, おしえる, filled each time the play screen is drawn.
extern std::array<widgets::Rect, 3> menu_buttons;

}  // namespace shell

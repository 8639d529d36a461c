#pragma once
// The screen of a player's games: brick background, title bar, the opponent with its balloon,
// the two boxes with their fields and name columns, and the three menu buttons.

namespace shell {

// Called at the start of each pass of the player loop, with the pointer hidden. Blanks the text
// screen and draws everything anew, running the dictionary choice once the opponent and balloon
// are up; leaves menu_buttons filled and the player's name down its column.
void draw_play_screen();

}  // namespace shell

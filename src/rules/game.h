#pragma once
// One shiritori match against the computer, from its opening compound to a result, and the save
// of what it learned.
#include "rules/computer_answer.h"

namespace rules {

// Called by the menu loop when はじめる is clicked. Returns when the game is over and the
// compounds learned or taught in it are in the dictionary file.
void play_game();

// Called by play_game at the end of a game the player lost: chain_broken says message 8,
// compound_repeated message 9; then waits for a click.
void show_result(TurnResult code);

}  // namespace rules

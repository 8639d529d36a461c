#pragma once
// The sign in the window that the dictionary file holds less than the game learned: a red line
// on the bottom text row, which the play screen leaves free, from a failed save until the next
// save that succeeds. The speech balloon stays the opponent's.

namespace widgets {

// Called by save_new_entries after each save: true after a failure shows the line (again),
// false after a success takes it away when it stands. Leaves the text colour at 7.
void show_save_warning(bool failed);

// Called by load_dictionary: a new list has nothing pending, and the screen was drawn afresh.
void forget_save_warning();

}  // namespace widgets

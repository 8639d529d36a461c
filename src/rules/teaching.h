#pragma once
// The player teaches the computer a compound: after it lost a game, one that continues the
// player's winning compound; from the menu, any compound it does not know yet.

namespace rules {

// Called by play_game after the computer found no answer, with the player's last compound and
// reading. Says message 7, waits for a click, and does not return before a compound that
// continues compound and is not known has been typed; that one is then the last entry of the
// list (play_game saves it).
void teach_after_loss(const char* compound, const char* reading);

// Called by the menu loop when おしえる is clicked. An empty compound line returns silently; a
// known compound says message 13 and waits for a click; a new one is appended to the list and
// saved to the dictionary file at once.
void teach_from_menu();

}  // namespace rules

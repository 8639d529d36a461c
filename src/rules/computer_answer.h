#pragma once
// The computer's side of the shiritori: preparing a game, the opening compound, the chain and
// repeat tests, the computer's answer (which also learns the player's new compounds), and showing
// the computer's compound. Texts are zero-terminated Shift-JIS; the buffers that receive a
// compound or a reading are the callers' 256-byte buffers.
#include <cstddef>

namespace rules {

// Size of every compound and reading buffer of the game rules: 255 bytes of text and the zero.
inline constexpr std::size_t text_buffer_bytes = 256;

// A turn's result by the game's codes: whether play goes on, and why a game ends.
enum TurnResult : int {
  play_goes_on = 0,
  chain_broken = 1,       // the compound does not begin with the last character of the one before
  compound_repeated = 2,  // played before in this game (or, when taught, already known)
  no_answer = 10,         // the computer has no compound to go on with
};

// Called by play_game before the opening: says message 4 and clears every entry's used mark. The
// saved part is what the file holds (saved_count, kept by the word store): entries that a failed
// save left pending stay outside it until a save writes them.
void prepare_game();

// Called by play_game after prepare_game: draws the opening among the first saved_count entries,
// marks it used and copies it into the buffers; play_goes_on. With an empty dictionary there is
// nothing to open with: no_answer, and the buffers stay as they were (the computer concedes).
TurnResult choose_opening(char* compound, char* reading);

// Called for the opening and every answer: clears rows 7-10, says message 5 and writes the
// compound at column 28, row 7 and the reading at column 28, row 10 in magenta; console colour
// is white again afterwards.
void show_computer_compound(const char* compound, const char* reading);

// play_goes_on when the first character of compound is the last character of previous, else
// chain_broken. A previous compound without a whole character (only a damaged file holds one) is
// continued by nothing.
TurnResult breaks_chain(const char* compound, const char* previous);

// compound_repeated when an entry anywhere in the list has an equal compound and is marked used,
// else play_goes_on.
TurnResult already_played(const char* compound);

// compound_repeated when an entry anywhere in the list has an equal compound, else play_goes_on.
TurnResult already_known(const char* compound);

// The test of a player's turn: breaks_chain against the computer's compound, then
// already_played.
TurnResult check_player_compound(const char* player_compound, const char* computer_compound);

// The test of a compound taught after a loss: breaks_chain against the player's last compound,
// then already_known.
TurnResult check_taught_compound(const char* taught_compound, const char* last_compound);

// Called by play_game after an accepted turn. Says message 6, marks the player's compound played
// (learning it behind the saved part when neither the saved part nor the entries still pending
// from a failed save hold it), then draws the answer among
// the unplayed saved entries that continue the chain, marks it and copies it into the buffers:
// play_goes_on. no_answer when there is none, with the buffers untouched.
TurnResult computer_answer(const char* player_compound, const char* player_reading, char* compound,
                           char* reading);

}  // namespace rules

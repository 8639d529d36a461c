#pragma once
// The computer's side of the shiritori: preparing a game, the opening compound, the chain and
// repeat tests, the computer's answer (which also learns the player's new compounds), and showing
// the computer's compound. Texts are zero-terminated Shift-JIS; the buffers that receive a
// compound or a reading are the callers' 256-byte buffers.
#include <cstddef>

namespace rules {

// Size of every compound and reading buffer of the game rules: 255 bytes of text and the zero.
inline constexpr std::size_t text_buffer_bytes = 256;

// Called by play_game before the opening: says message 4 and clears every entry's used mark. The
// saved part is what the file holds (saved_count, kept by the word store): entries that a failed
// save left pending stay outside it until a save writes them.
void prepare_game();

// Called by play_game after prepare_game: draws the opening among the first saved_count entries,
// marks it used and copies it into the buffers; 0. With an empty dictionary there is nothing to
// open with: 10, and the buffers stay as they were (the computer concedes the game).
int choose_opening(char* compound, char* reading);

// Called for the opening and every answer: clears rows 7-10, says message 5 and writes the
// compound at column 28, row 7 and the reading at column 28, row 10 in magenta; console colour
// is white again afterwards.
void show_computer_compound(const char* compound, const char* reading);

// 0 when the first character of compound is the last character of previous, else 1. A previous
// compound without a whole character (only a damaged file holds one) is continued by nothing.
int breaks_chain(const char* compound, const char* previous);

// 2 when an entry anywhere in the list has an equal compound and is marked used, else 0.
int already_played(const char* compound);

// 2 when an entry anywhere in the list has an equal compound, else 0.
int already_known(const char* compound);

// The test of a player's turn: breaks_chain against the computer's compound (1), then
// already_played (2), else 0.
int check_player_compound(const char* player_compound, const char* computer_compound);

// The test of a compound taught after a loss: breaks_chain against the player's last compound
// (1), then already_known (2), else 0.
int check_taught_compound(const char* taught_compound, const char* last_compound);

// Called by play_game after an accepted turn. Says message 6, marks the player's compound played
// (learning it behind the saved part when the saved part lacks it), then draws the answer among
// the unplayed saved entries that continue the chain, marks it and copies it into the buffers: 0.
// 10 when there is none, with the buffers untouched.
int computer_answer(const char* player_compound, const char* player_reading, char* compound, char* reading);

}  // namespace rules

#pragma once
// The player's compound and its reading, typed into the lower box through the input method and
// held in each field until its form passes: two or more kanji up to max_compound_chars, a reading
// of hiragana only. Whether the compound fits the game is judged by the caller.

namespace rules {

// Called by the game for each turn and by both kinds of teaching, with two zero-filled 256-byte
// buffers. Leaves an accepted compound and reading in them, or an empty compound (the player gave
// up on an empty line) and the reading as it was. Conversion is off, console colour 7 and the
// text cursor hidden on return.
void enter_word(char* compound, char* reading);

// Called by enter_word on a typed compound (never empty). Says why it is refused and answers the
// reason: 1 not all double-byte, 5 one character, 4 more than max_compound_chars characters, 2 a
// character that is not kanji; 0 says message 20, the prompt for the reading.
int check_compound(const char* compound);

// Called by enter_word on a typed reading. Says why it is refused and answers the reason: 1 not
// all double-byte, 3 empty, 2 a character that is not hiragana; 0 says nothing.
int check_reading(const char* reading);

}  // namespace rules

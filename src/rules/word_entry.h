#pragma once
// The player's compound and its reading, typed into the lower box through the input method and
// held in each field until its form passes: two or more kanji up to max_compound_chars, a reading
// of hiragana only. Whether the compound fits the game is judged by the caller.
#include <cstdint>

#include "rules/characters.h"

namespace rules {

// Largest number of characters in a compound (the /M option, 2 to 9).
extern std::int16_t max_compound_chars;

// Called by the game for each turn and by both kinds of teaching, with two zero-filled 256-byte
// buffers. Leaves an accepted compound and reading in them, or an empty compound (the player gave
// up on an empty line) and the reading as it was. Conversion is off, console colour 7 and the
// text cursor hidden on return.
void enter_word(char* compound, char* reading);

// Called by enter_word on a typed compound (never empty). Says why it is refused (message 14, 17,
// 18 with the limit, or 19) and answers the fault; an accepted compound says message 20, the
// prompt for the reading.
CompoundFault check_compound(const char* compound);

// Called by enter_word on a typed reading. Says why it is refused (message 15 or 16) and answers
// the fault; an accepted reading says nothing.
ReadingFault check_reading(const char* reading);

}  // namespace rules

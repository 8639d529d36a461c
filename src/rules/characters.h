#pragma once
// Shift-JIS text as the game's rules see it: a byte 81h-9Fh or E0h-FCh followed by a non-zero
// byte is one double-byte character (code = first byte * 256 + second); a lead byte directly
// before the terminating zero ends the text; every other byte is a character by itself. The
// chain test, the repeat tests, the entry checks and the dictionary utility all walk text here.
#include <cstddef>
#include <cstdint>

namespace rules {

// Bytes of the character that starts at text: 2 for a double-byte character, 1 for any other
// byte, 0 at the end of the text (the zero, or a lead byte right before it).
std::size_t character_length(const char* text);

// Code of the character that starts at text (0 at the end of the text).
std::uint16_t character_code(const char* text);

// Number of characters in text.
std::size_t count_characters(const char* text);

// Start of the last character of text, or null when it has none.
const char* last_character(const char* text);

// True when the characters that start at a and b have equal bytes; the end of a text equals
// only the end of another.
bool same_character(const char* a, const char* b);

// True when a and b are equal character by character to the end of both.
bool same_text(const char* a, const char* b);

// True when the text's length in bytes is twice its number of characters.
bool is_all_double_byte(const char* text);

// Kanji for a compound: a double-byte code from 889Fh (亜, the first of JIS level 1) upwards.
inline bool is_kanji(std::uint16_t code) {
  return code >= 0x889F;
}

// Hiragana for a reading: 829Fh (ぁ) to 82F1h (ん).
inline bool is_hiragana(std::uint16_t code) {
  return code >= 0x829F && code <= 0x82F1;
}

// Why the entry checks refuse a typed compound, by the game's codes: not all double-byte, a
// character that is not kanji, more characters than max_compound_chars, a single character.
enum CompoundFault : int {
  compound_accepted = 0,
  compound_not_double_byte = 1,
  compound_not_kanji = 2,
  compound_too_long = 4,
  compound_one_character = 5
};

// Why the entry checks refuse a typed reading: not all double-byte, a character that is not
// hiragana, nothing typed.
enum ReadingFault : int {
  reading_accepted = 0,
  reading_not_double_byte = 1,
  reading_not_hiragana = 2,
  reading_empty = 3
};

// The entry checks' verdict on a typed compound (never empty) without their messages: the first
// fault in the checks' order (not all double-byte, one character, too long, not kanji).
CompoundFault compound_fault(const char* compound, int max_chars);

// The same for a reading: not all double-byte, empty, not hiragana.
ReadingFault reading_fault(const char* reading);

}  // namespace rules

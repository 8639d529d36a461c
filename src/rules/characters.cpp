/*
 * Walks zero-terminated Shift-JIS text character by character and judges typed compounds and
 * readings on top of that walk. character_length decides where a character, and the text itself,
 * ends; counting and comparing take their steps from it, so they agree that a lead byte right
 * before the zero ends the text.
 */
#include "rules/characters.h"

#include <cstring>

#include "platform/text/encoding.h"

namespace rules {

std::size_t character_length(const char* text) {
  if (text[0] == 0) return 0;
  std::size_t bytes = platform::sjis_char_bytes(text);
  // A lead byte right before the zero is no character: the text ends there.
  return bytes == 1 && platform::is_sjis_lead(static_cast<unsigned char>(text[0])) ? 0 : bytes;
}

std::uint16_t character_code(const char* text) {
  std::size_t length = character_length(text);
  auto first = static_cast<unsigned char>(text[0]);
  if (length == 0) return 0;
  if (length == 1) return first;
  return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(text[1]));
}

std::size_t count_characters(const char* text) {
  std::size_t count = 0;
  for (std::size_t length; (length = character_length(text)) != 0; text += length) ++count;
  return count;
}

const char* last_character(const char* text) {
  const char* last = nullptr;
  for (std::size_t length; (length = character_length(text)) != 0; text += length) last = text;
  return last;
}

bool same_character(const char* a, const char* b) {
  std::size_t length = character_length(a);
  // Two ends match even when one is the zero and the other a lone lead byte, because memcmp then
  // compares no bytes.
  return length == character_length(b) && std::memcmp(a, b, length) == 0;
}

bool same_text(const char* a, const char* b) {
  for (;;) {
    std::size_t length = character_length(a);
    if (!same_character(a, b)) return false;
    if (length == 0) return true;
    a += length;
    b += length;
  }
}

bool is_all_double_byte(const char* text) {
  // A lone lead byte at the end adds a byte but no character: 82h 00h gives 1 against 0, so it
  // fails here.
  return std::strlen(text) == 2 * count_characters(text);
}

CompoundFault compound_fault(const char* compound, int max_chars) {
  if (!is_all_double_byte(compound)) return compound_not_double_byte;
  std::size_t count = count_characters(compound);
  if (count == 1) return compound_one_character;
  if (count > static_cast<std::size_t>(max_chars)) return compound_too_long;
  // Only two-byte characters are left by now, so steps of 2 stay on character boundaries and land
  // exactly on the zero.
  for (const char* c = compound; *c != 0; c += 2) {
    if (!is_kanji(character_code(c))) return compound_not_kanji;
  }
  return compound_accepted;
}

ReadingFault reading_fault(const char* reading) {
  if (!is_all_double_byte(reading)) return reading_not_double_byte;
  // Empty text passes the test above (0 bytes, 0 characters), so it needs its own.
  if (*reading == 0) return reading_empty;
  for (const char* c = reading; *c != 0; c += 2) {
    if (!is_hiragana(character_code(c))) return reading_not_hiragana;
  }
  return reading_accepted;
}

}  // namespace rules

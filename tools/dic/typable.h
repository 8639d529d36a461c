#pragma once
// The entry checks' verdicts for the commands that ask them of every entry (stats): the usual
// entry, kanji and hiragana, is told in one walk of its bytes; anything else goes to the checks
// themselves (rules/characters.h), so that the verdict is always theirs.
#include "platform/text/encoding.h"
#include "rules/characters.h"

namespace dic {

// True when the entry checks accept compound at /M max_chars: what a player can type.
inline bool typable_compound(const char* compound, int max_chars) {
  int characters = 0;
  for (const auto* c = reinterpret_cast<const unsigned char*>(compound); *c != 0; c += 2, ++characters) {
    if (!platform::is_sjis_lead(c[0]) || c[1] == 0 ||
        !rules::is_kanji(static_cast<std::uint16_t>(c[0] << 8 | c[1])))
      return *compound != 0 && rules::compound_fault(compound, max_chars) == rules::compound_accepted;
  }
  if (characters < 2 || characters > max_chars) {
    return *compound != 0 && rules::compound_fault(compound, max_chars) == rules::compound_accepted;
  }
  return true;
}

// True when the entry checks accept reading.
inline bool typable_reading(const char* reading) {
  const auto* c = reinterpret_cast<const unsigned char*>(reading);
  for (; *c != 0; c += 2) {
    if (c[0] != 0x82 || c[1] < 0x9F || c[1] > 0xF1) break;
  }
  if (*c == 0 && c != reinterpret_cast<const unsigned char*>(reading)) return true;
  return rules::reading_fault(reading) == rules::reading_accepted;
}

}  // namespace dic

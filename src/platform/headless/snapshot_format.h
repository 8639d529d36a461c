#pragma once
// The file the headless backend writes for each snapshot and at exit, read back by the tests.
#include <cstdint>

namespace platform::headless {

inline constexpr std::uint32_t snapshot_magic = 0x4D4A5353;  // "SSJM"

struct SnapshotHeader {
  std::uint32_t magic = snapshot_magic;
  std::int32_t text_column = 0, text_row = 0;                            // the text position
  std::uint8_t cursor_on = 0, function_key_line = 0, conversion_on = 0;  // 1 while on or shown
  std::uint8_t reserved = 0;
};
// Followed by 640 x 400 graphics pixels, 640 x 400 composed frame pixels, 80 x 25 TextCells.

}  // namespace platform::headless

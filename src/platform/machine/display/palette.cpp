// The monitor's colours for the sixteen palette numbers.
#include "platform/machine/display.h"

namespace platform {

Rgb palette_colour(int number) {
  struct Levels {
    int r, g, b;
  };
  // Levels 0-15 of red, green and blue: 1-7 bright, 8 grey, 9-14 the same hues at level 8, 15 light grey.
  static constexpr Levels levels[16] = {
      {0, 0, 0}, {0, 0, 15}, {0, 15, 0}, {0, 15, 15}, {15, 0, 0}, {15, 0, 15}, {15, 15, 0}, {15, 15, 15},
      {8, 8, 8}, {0, 0, 8},  {0, 8, 0},  {0, 8, 8},   {8, 0, 0},  {8, 0, 8},   {8, 8, 0},   {12, 12, 12},
  };
  const Levels& l = levels[number & 15];
  return {static_cast<std::uint8_t>(l.r * 17), static_cast<std::uint8_t>(l.g * 17),
          static_cast<std::uint8_t>(l.b * 17)};
}

}  // namespace platform

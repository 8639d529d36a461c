#include "platform/machine/detail/machine.h"

#include "platform/machine/detail/font.h"

namespace platform {

Machine& machine() {
  // The one emulated PC-98 of the run; every platform operation acts on it.
  static Machine the_machine;
  return the_machine;
}

int text_colour_to_palette(int colour) {
  // The text screen's digital colours count blue, red, green as bits 0, 1, 2.
  static constexpr int palette[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  return palette[colour & 7];
}

int console_colour_to_palette(int colour) {
  // Console colours: as the text colours, but 5 is magenta (and 3 cyan), as the escape codes have it.
  static constexpr int palette[8] = {0, 1, 4, 3, 2, 5, 6, 7};
  return palette[colour & 7];
}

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

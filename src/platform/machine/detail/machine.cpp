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
  static constexpr int palette[8] = {palette_black, palette_blue, palette_red,    palette_magenta,
                                     palette_green, palette_cyan, palette_yellow, palette_white};
  return palette[colour & 7];
}

int console_colour_to_palette(int colour) {
  // Console colours: as the text colours, but 5 is magenta (and 3 cyan), as the escape codes have it.
  static constexpr int palette[8] = {palette_black, palette_blue,    palette_red,    palette_cyan,
                                     palette_green, palette_magenta, palette_yellow, palette_white};
  return palette[colour & 7];
}

}  // namespace platform

#pragma once
// 3-D panels: every box, button, field and dialog frame of the game.
#include <cstdint>

namespace widgets {

// A screen rectangle, all four edges inclusive, and the background that open_panel saved under it.
struct Rect {
  std::int16_t left = 0;
  std::int16_t right = 0;
  std::int16_t top = 0;
  std::int16_t bottom = 0;
  unsigned char* saved_background = nullptr;
};

}  // namespace widgets

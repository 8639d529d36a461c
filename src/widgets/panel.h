#pragma once
// 3-D panels: every box, button, field and dialog frame of the game.
#include <cstddef>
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

// The loops' hit test: strictly inside on all four sides, so a pointer on an edge is outside.
bool inside(const Rect& r, int x, int y);

// The index of the last of rects that (x, y) is inside, or none when it is inside no rect: later
// rects win, so an option drawn on a dialog's frame wins over the frame.
int hit_test(const Rect* rects, int count, int x, int y, int none);

// Size of the image that covers the rectangle exactly: (right - left + 8) / 8 bytes a plane row,
// four planes a row, and the 4-byte header (only the header for an empty rectangle).
std::size_t background_bytes(const Rect& r);

// The one panel drawing: fills r with colour 0, draws a 5-pixel bevel raised (style "UP", lit
// with light on the top and left) or sunken (any other style), then the face. With save "YES" it
// first keeps the screen under r in r.saved_background.
void draw_framed_panel(Rect& r, const char* style, int light, int dark, int face, const char* save);

// Opens a dialog frame: saves the screen under r, then draws the panel with face 15. Each call is
// matched by one close_panel on the same Rect. Without memory for the background the program
// ends with exit code 1.
void open_panel(Rect& r, const char* style);

// Draws the panel with face 15 over whatever is there; nothing is saved.
void draw_panel(Rect& r, const char* style);

// Draws the panel with the given face colour (1 for text fields, 2 for a pressed button).
void draw_pressed_panel(Rect& r, const char* style, int face);

// Puts back the screen that open_panel saved under r and releases it, leaving saved_background
// null; on a Rect without a saved background it does nothing.
void close_panel(Rect& r);

}  // namespace widgets

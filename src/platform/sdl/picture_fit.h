#pragma once
// Where the emulated 640x400 screen lies in a window of any size, and how the window's pixels
// and the screen's pixels map onto each other. Plain arithmetic, so that tests can check it.

namespace platform::sdl {

// The picture's rectangle in the window's pixels (aspect kept, centred, touching two opposite
// edges) and how it is scaled there.
struct PictureFit {
  int x = 0;
  int y = 0;
  int width = 640;
  int height = 400;
  bool exact = true;  // a whole multiple of 640x400: nearest neighbour alone, every pixel square
  int prescale = 1;   // otherwise: whole-number nearest-neighbour scale before one smooth step

  bool operator==(const PictureFit&) const = default;
};

// Called by the window whenever it draws the picture or maps the pointer, with the window's size
// in pixels (at least 1x1).
PictureFit fit_picture(int window_width, int window_height);

// The screen pixel shown under window pixel (x, y); a point off the picture gives the nearest
// pixel on its edge.
void window_to_screen(const PictureFit& fit, int x, int y, int& screen_x, int& screen_y);

// The window pixel at the centre of where screen pixel (x, y) is drawn.
void screen_to_window(const PictureFit& fit, int x, int y, int& window_x, int& window_y);

}  // namespace platform::sdl

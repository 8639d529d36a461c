#include "platform/sdl/picture_fit.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// The emulated screen, kept here so that the arithmetic stands alone for its tests.
constexpr int picture_width = 640;
constexpr int picture_height = 400;
// Beyond this the pre-scaled picture would only cost memory: the smooth step no longer shows.
constexpr int largest_prescale = 8;

// Floor of a / b for b > 0, also for negative a (a point left of or above the picture).
int floor_div(long long a, long long b) {
  long long q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int>(q);
}

}  // namespace

PictureFit fit_picture(int window_width, int window_height) {
  PictureFit fit;
  int w = std::max(1, window_width);
  int h = std::max(1, window_height);
  if (static_cast<long long>(w) * picture_height <= static_cast<long long>(h) * picture_width) {
    fit.width = w;
    fit.height =
        std::max(1, static_cast<int>((2LL * w * picture_height + picture_width) / (2 * picture_width)));
  } else {
    fit.height = h;
    fit.width =
        std::max(1, static_cast<int>((2LL * h * picture_width + picture_height) / (2 * picture_height)));
  }
  fit.x = (w - fit.width) / 2;
  fit.y = (h - fit.height) / 2;
  fit.exact = fit.width % picture_width == 0 && fit.height == fit.width / picture_width * picture_height;
  // Nearest neighbour up to the next whole scale, then the one smooth step down to the final
  // size: each screen pixel stays a sharp block with at most a one-pixel blend at its edges.
  int scale_up = (fit.width + picture_width - 1) / picture_width;
  fit.prescale = fit.exact ? fit.width / picture_width : std::clamp(scale_up, 1, largest_prescale);
  return fit;
}

void window_to_screen(const PictureFit& fit, int x, int y, int& screen_x, int& screen_y) {
  // The centre of the window pixel, measured in screen pixels.
  int sx = floor_div((2LL * (x - fit.x) + 1) * picture_width, 2LL * fit.width);
  int sy = floor_div((2LL * (y - fit.y) + 1) * picture_height, 2LL * fit.height);
  screen_x = std::clamp(sx, 0, picture_width - 1);
  screen_y = std::clamp(sy, 0, picture_height - 1);
}

void screen_to_window(const PictureFit& fit, int x, int y, int& window_x, int& window_y) {
  window_x = fit.x + floor_div((2LL * x + 1) * fit.width, 2LL * picture_width);
  window_y = fit.y + floor_div((2LL * y + 1) * fit.height, 2LL * picture_height);
}

}  // namespace platform::sdl

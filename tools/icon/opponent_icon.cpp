#include "opponent_icon.h"

#include <algorithm>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "widgets/images.h"

namespace icon {
namespace {

// The two halves stacked as the play screen stacks them, 80 pixels apart.
constexpr int figure_width = 80;
constexpr int figure_height = 160;

// Puts a masked image the way the game does: the mask ANDed in, then the picture ORed over it.
void put_masked(int x, int y, const unsigned char* image) {
  int width = image[0] | image[1] << 8;
  int height = image[2] | image[3] << 8;
  int mask_bytes = 4 + (width + 7) / 8 * height * 4;
  platform::put_image(x, y, image, platform::put_and);
  platform::put_image(x, y, image + mask_bytes, platform::put_or);
}

// The figure drawn on a screen cleared to one colour, as palette numbers.
std::vector<std::uint8_t> draw_on(std::uint8_t background) {
  auto& pixels = platform::machine().pixels;
  pixels.fill(background);
  put_masked(0, 0, widgets::opponent_upper.data());
  put_masked(0, 80, widgets::opponent_lower.data());
  std::vector<std::uint8_t> figure(figure_width * figure_height);
  for (int y = 0; y < figure_height; ++y) {
    std::copy_n(pixels.begin() + y * platform::screen_width, figure_width, figure.begin() + y * figure_width);
  }
  return figure;
}

}  // namespace

std::vector<std::uint8_t> render_opponent(int size) {
  // A pixel is part of the figure when it shows the same over black and over colour 15; only
  // the mask lets the background through, so opaque black pixels stay opaque.
  std::vector<std::uint8_t> over_black = draw_on(0);
  std::vector<std::uint8_t> over_white = draw_on(15);
  int left = figure_width, right = -1, top = figure_height, bottom = -1;
  for (int y = 0; y < figure_height; ++y) {
    for (int x = 0; x < figure_width; ++x) {
      if (over_black[y * figure_width + x] != over_white[y * figure_width + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  int width = right - left + 1;
  int height = bottom - top + 1;
  int side = std::max(width, height);
  // The square's corner in figure coordinates, so that the figure sits in its middle.
  int origin_x = left - (side - width) / 2;
  int origin_y = top - (side - height) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The figure pixel under the centre of the icon pixel.
      int fx = origin_x + (2 * x + 1) * side / (2 * size);
      int fy = origin_y + (2 * y + 1) * side / (2 * size);
      if (fx < left || fx > right || fy < top || fy > bottom) continue;
      std::size_t at = static_cast<std::size_t>(fy * figure_width + fx);
      if (over_black[at] != over_white[at]) continue;
      platform::Rgb c = platform::palette_colour(over_black[at]);
      std::uint8_t* out = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = 255;
    }
  }
  return rgba;
}

}  // namespace icon

#include "opponent_icon.h"

#include <algorithm>
#include <cstddef>

#include "platform/machine/display.h"
#include "widgets/images.h"
#include "widgets/masked_image.h"

namespace icon {
namespace {

// The two halves stacked as the play screen stacks them, 80 pixels apart.
constexpr int figure_width = 80;
constexpr int figure_height = 160;

// The figure drawn on a screen cleared to one colour, as palette numbers, read back through
// get_image's planar format: per row four plane rows (colour bits 0 to 3), high bit leftmost.
std::vector<std::uint8_t> draw_on(std::uint8_t background) {
  platform::draw_box({0, 0, platform::screen_width - 1, platform::screen_height - 1, background,
                      platform::box_rectangle, platform::box_filled, background});
  widgets::draw_masked_image(0, 0, widgets::opponent_upper.data());
  widgets::draw_masked_image(0, 80, widgets::opponent_lower.data());
  constexpr int row_bytes = (figure_width + 7) / 8;
  std::vector<unsigned char> image(4 + static_cast<std::size_t>(figure_height * 4 * row_bytes));
  platform::get_image(0, 0, figure_width - 1, figure_height - 1, image.data());
  std::vector<std::uint8_t> figure(figure_width * figure_height);
  for (int y = 0; y < figure_height; ++y) {
    for (int x = 0; x < figure_width; ++x) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        const unsigned char bits = image[static_cast<std::size_t>(4 + (y * 4 + plane) * row_bytes + x / 8)];
        colour |= (bits >> (7 - x % 8) & 1) << plane;
      }
      figure[static_cast<std::size_t>(y * figure_width + x)] = static_cast<std::uint8_t>(colour);
    }
  }
  return figure;
}

}  // namespace

std::vector<std::uint8_t> render_opponent(int size) {
  // A pixel is part of the figure when it shows the same over black and over light grey; only
  // the mask lets the background through, so opaque black pixels stay opaque.
  std::vector<std::uint8_t> over_black = draw_on(platform::palette_black);
  std::vector<std::uint8_t> over_white = draw_on(platform::palette_light_grey);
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

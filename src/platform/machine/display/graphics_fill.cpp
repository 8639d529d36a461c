// Flood fills (LIO int A9h and AAh).
#include <utility>
#include <vector>

#include "platform/machine/detail/graphics_plot.h"
#include "platform/machine/display.h"

namespace platform {
namespace {

// Walks the 4-connected region of pixels not of colour border around (x, y), one row span at a
// time from a stack of seeds, and hands each pixel to paint once. Pixels are claimed in a bitmap
// before they are painted, so the region is the one the screen held before the fill: the paint
// may use any colour, the border's or one the region already holds, without the walk looping.
// A start off the screen or on the border paints nothing. True when anything was painted.
template <typename Paint>
bool flood(int x, int y, int border, Paint paint) {
  if (!graphics::on_screen(x, y)) return false;
  const auto& pixels = machine().pixels;
  const std::uint8_t stop = graphics::plane_colour(border);
  std::vector<bool> claimed(pixels.size());
  auto open = [&](int px, int py) {
    const std::size_t i = graphics::pixel_index(px, py);
    return !claimed[i] && pixels[i] != stop;
  };
  if (!open(x, y)) return false;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [seed_x, row] = seeds.back();
    seeds.pop_back();
    if (!open(seed_x, row)) continue;
    int left = seed_x;
    while (left > 0 && open(left - 1, row)) --left;
    int right = seed_x;
    while (right < screen_width - 1 && open(right + 1, row)) ++right;
    for (int px = left; px <= right; ++px) {
      claimed[graphics::pixel_index(px, row)] = true;
      paint(px, row);
    }
    // One seed for every run of open pixels touching the span from above or below.
    for (const int next_row : {row - 1, row + 1}) {
      if (next_row < 0 || next_row >= screen_height) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool is_open = open(px, next_row);
        if (is_open && !in_run) seeds.emplace_back(px, next_row);
        in_run = is_open;
      }
    }
  }
  return true;
}

}  // namespace

void paint_region(int x, int y, int fill, int border) {
  const std::uint8_t colour = graphics::plane_colour(fill);
  auto& pixels = machine().pixels;
  auto paint = [&](int px, int py) { pixels[graphics::pixel_index(px, py)] = colour; };
  if (flood(x, y, border, paint)) touch_screen();
}

void paint_tiled(int x, int y, int length, const unsigned char* tile, int border) {
  // Each tile row is four bytes; a trailing part row is never read.
  const int rows = length / 4;
  if (tile == nullptr || rows <= 0) return;
  auto& pixels = machine().pixels;
  auto paint = [&](int px, int py) {
    const int colour = graphics::planar_colour(tile + (py % rows) * 4, 1, px % 8);
    pixels[graphics::pixel_index(px, py)] = static_cast<std::uint8_t>(colour);
  };
  if (flood(x, y, border, paint)) touch_screen();
}

}  // namespace platform

// Lines and filled boxes (LIO int A7h).
#include <cstdlib>
#include <utility>

#include "platform/machine/detail/graphics_plot.h"
#include "platform/machine/display.h"

namespace platform {
namespace {

// Bresenham's line drawn from both ends towards the middle, walking the major axis from the end
// with the smaller coordinate: a line and its reverse cover the same pixels, and a midpoint tie
// rounds towards the line's centre, so the line is also point-symmetric about it. Only a tie on
// the centre pixel itself cannot be mirrored; it steps away from the start. True when any pixel
// landed on the screen.
bool draw_line(int x1, int y1, int x2, int y2, int colour) {
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  auto put = [&](int major, int minor) {
    return steep ? graphics::plot(minor, major, colour) : graphics::plot(major, minor, colour);
  };
  const int major_length = x2 - x1;
  const int minor_length = std::abs(y2 - y1);
  const int minor_step = y2 >= y1 ? 1 : -1;
  // 2 (i + 1) minor_length - (2 offset + 1) major_length: the next column's minor offset steps
  // when it is not negative.
  int error = 2 * minor_length - major_length;
  int offset = 0;
  bool drawn = false;
  int i = 0;
  for (; 2 * i < major_length; ++i) {
    drawn |= put(x1 + i, y1 + minor_step * offset);
    drawn |= put(x2 - i, y2 - minor_step * offset);
    if (error >= 0) {
      ++offset;
      error -= 2 * major_length;
    }
    error += 2 * minor_length;
  }
  if (2 * i == major_length) drawn |= put(x1 + i, y1 + minor_step * offset);
  return drawn;
}

// The outline in colour, the inside in fill; corners in any order.
bool draw_filled_box(int x1, int y1, int x2, int y2, int colour, int fill) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  bool drawn = false;
  for (int y = y1; y <= y2; ++y) {
    if (y == y1 || y == y2 || x2 - x1 < 2) {
      drawn |= graphics::fill_span(y, x1, x2, colour);
      continue;
    }
    drawn |= graphics::plot(x1, y, colour);
    drawn |= graphics::fill_span(y, x1 + 1, x2 - 1, fill);
    drawn |= graphics::plot(x2, y, colour);
  }
  return drawn;
}

}  // namespace

void draw_box(const Box& box) {
  const int x1 = graphics::machine_word(box.x1);
  const int y1 = graphics::machine_word(box.y1);
  const int x2 = graphics::machine_word(box.x2);
  const int y2 = graphics::machine_word(box.y2);
  bool drawn = false;
  if (box.kind == box_line) drawn = draw_line(x1, y1, x2, y2, box.colour);
  if (box.kind == box_rectangle) drawn = draw_filled_box(x1, y1, x2, y2, box.colour, box.fill);
  if (drawn) touch_screen();
}

}  // namespace platform

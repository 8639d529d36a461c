// Filled ellipses (LIO int A8h), by the midpoint method on
// F(x, y) = ry^2 x^2 + rx^2 y^2 - rx^2 ry^2, which is negative inside.
#include <cstdint>

#include "platform/machine/detail/graphics_plot.h"
#include "platform/machine/display.h"

namespace platform {

void draw_ellipse(const Ellipse& ellipse) {
  const int cx = graphics::machine_word(ellipse.x);
  const int cy = graphics::machine_word(ellipse.y);
  const int rx = graphics::machine_word(ellipse.rx);
  const int ry = graphics::machine_word(ellipse.ry);
  const int colour = ellipse.colour;
  const int fill = ellipse.fill;
  if (rx < 0 || ry < 0) return;
  // With radii of 16 bits every term below stays under 2^62.
  const std::int64_t a2 = static_cast<std::int64_t>(rx) * rx;
  const std::int64_t b2 = static_cast<std::int64_t>(ry) * ry;
  const std::int64_t limit = 4 * a2 * b2;
  bool drawn = false;
  // One quadrant's outline, an 8-connected walk from the top (0, ry) to the right end (rx, 0),
  // mirrored four ways. The walk enters each row at its innermost outline pixel, which is when
  // that row's inside is filled. A midpoint exactly on the curve counts as outside.
  int qx = 0;
  int qy = ry;
  bool new_row = true;
  while (true) {
    if (new_row) {
      drawn |= graphics::fill_span(cy - qy, cx - qx + 1, cx + qx - 1, fill);
      if (qy != 0) drawn |= graphics::fill_span(cy + qy, cx - qx + 1, cx + qx - 1, fill);
    }
    drawn |= graphics::plot(cx + qx, cy + qy, colour);
    drawn |= graphics::plot(cx - qx, cy + qy, colour);
    drawn |= graphics::plot(cx + qx, cy - qy, colour);
    drawn |= graphics::plot(cx - qx, cy - qy, colour);
    if (qx == rx && qy == 0) break;
    bool step_x = true;
    bool step_y = true;
    if (qy == 0) {
      step_y = false;
    } else if (qx == rx) {
      step_x = false;
    } else if (b2 * qx < a2 * qy) {
      // Flatter than 45 degrees: x advances; y follows when the midpoint (x + 1, y - 1/2) is not inside.
      const std::int64_t mx = 2 * (qx + 1);
      const std::int64_t my = 2 * qy - 1;
      step_y = b2 * mx * mx + a2 * my * my >= limit;
    } else {
      // Steeper: y advances; x follows when the midpoint (x + 1/2, y - 1) is inside.
      const std::int64_t mx = 2 * qx + 1;
      const std::int64_t my = 2 * (qy - 1);
      step_x = b2 * mx * mx + a2 * my * my < limit;
    }
    if (step_x) ++qx;
    if (step_y) --qy;
    new_row = step_y;
  }
  if (drawn) touch_screen();
}

}  // namespace platform

/*
 * Checks drawn lines and boxes by reading pixels back from the page held in platform::machine().
 * Fixed cases compare a small patch with a picture made of text, while seeded random lines are
 * checked against general rules. Several tests also count the non-zero pixels of the whole page,
 * which catches strays that a patch comparison cannot see. Drawings accumulate in that one page,
 * so a test that starts a fresh check after drawing clears it first.
 */
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "graphics_grid.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace {

using namespace graphics_test;

int lit_pixels() {
  const auto& pixels = platform::machine().pixels;
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; }));
}

int lit_pixels(const Grid& grid) {
  int count = 0;
  for (const auto& row : grid)
    count += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
  return count;
}

struct LineCase {
  int x1, y1, x2, y2;  // relative to the patch at (20, 30)
  Grid expected;
};

class LineShapes : public GraphicsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineShapes, DrawsExactlyTheseCells) {
  const LineCase& c = GetParam();
  line(20 + c.x1, 30 + c.y1, 20 + c.x2, 30 + c.y2, 4);
  const int width = static_cast<int>(c.expected[0].size());
  const int height = static_cast<int>(c.expected.size());
  EXPECT_EQ(read_grid(20, 30, width, height), c.expected);
  // The patch already matches, so equal totals prove that nothing is lit outside it.
  EXPECT_EQ(lit_pixels(), lit_pixels(c.expected)) << "pixels outside the line's box";
}

// One line of 5 by 2 in each octant: drawn either way round, it covers the same cells.
const Grid shallow_down = picture(R"(
    44....
    ..44..
    ....44)");
const Grid shallow_up = picture(R"(
    ....44
    ..44..
    44....)");
const Grid steep_down = picture(R"(
    4..
    4..
    .4.
    .4.
    ..4
    ..4)");
const Grid steep_up = picture(R"(
    ..4
    ..4
    .4.
    .4.
    4..
    4..)");

// At steps 0 to 5 the exact minor offsets are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1,
// 1, 2 and 2. None is a tie, so no tie rule affects these cases.
INSTANTIATE_TEST_SUITE_P(AllOctants, LineShapes,
                         ::testing::Values(LineCase{0, 0, 5, 2, shallow_down},
                                           LineCase{5, 2, 0, 0, shallow_down},
                                           LineCase{0, 2, 5, 0, shallow_up}, LineCase{5, 0, 0, 2, shallow_up},
                                           LineCase{0, 0, 2, 5, steep_down}, LineCase{2, 5, 0, 0, steep_down},
                                           LineCase{0, 5, 2, 0, steep_up}, LineCase{2, 0, 0, 5, steep_up}));

// A midpoint tie rounds towards the line's centre, so these come out point-symmetric; a tie on
// the centre pixel itself steps away from the end with the smaller x.
const Grid tie_down = picture(R"(
    4....
    .444.
    ....4)");
const Grid tie_up = picture(R"(
    ....4
    .444.
    4....)");
const Grid tie_steep = picture(R"(
    4..
    .4.
    .4.
    .4.
    ..4)");
const Grid tie_on_centre = picture(R"(
    4..
    .44)");

// In the 4 by 2 line from (0, 0), x 1 has y 0.5 and x 3 has y 1.5, and both go to the centre row
// 1. In the 2 by 1 line the centre pixel at x 1 has y 0.5 and goes to row 1, away from the end at
// x 0, whichever end is passed first.
INSTANTIATE_TEST_SUITE_P(Ties, LineShapes,
                         ::testing::Values(LineCase{0, 0, 4, 2, tie_down}, LineCase{4, 0, 0, 2, tie_up},
                                           LineCase{0, 0, 2, 4, tie_steep},
                                           LineCase{0, 0, 2, 1, tie_on_centre},
                                           LineCase{2, 1, 0, 0, tie_on_centre}));

// 45-degree lines step both ways at every pixel.
const Grid diagonal_down = picture(R"(
    4...
    .4..
    ..4.
    ...4)");
const Grid diagonal_up = picture(R"(
    ...4
    ..4.
    .4..
    4...)");

INSTANTIATE_TEST_SUITE_P(Straight, LineShapes,
                         ::testing::Values(LineCase{0, 0, 0, 0, {"4"}}, LineCase{3, 0, 0, 0, {"4444"}},
                                           LineCase{0, 0, 0, 3, {"4", "4", "4", "4"}},
                                           LineCase{0, 0, 3, 3, diagonal_down},
                                           LineCase{3, 0, 0, 3, diagonal_up}));

struct Line {
  int x1, y1, x2, y2;
};

// The fixed seed repeats the same lines on each run with a given standard library, so a failure
// can be reproduced. Both bounds are inclusive, and the braces make the four draws happen in the
// order x1, y1, x2, y2.
std::vector<Line> random_lines(int count, int low_x, int high_x, int low_y, int high_y) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> xs(low_x, high_x);
  std::uniform_int_distribution<int> ys(low_y, high_y);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) lines.push_back({xs(random), ys(random), xs(random), ys(random)});
  return lines;
}

TEST_F(GraphicsTest, ALineAndItsReverseCoverTheSamePixels) {
  // The ranges reach past the 640 by 400 screen on all four sides, so the visible part of a
  // clipped line must not depend on which end comes first either.
  for (const Line& l : random_lines(300, -60, 700, -60, 460)) {
    platform::machine().pixels.fill(0);
    line(l.x1, l.y1, l.x2, l.y2, 9);
    // This has to be a copy, because the reverse line goes into the same pixels.
    const auto forward = platform::machine().pixels;
    platform::machine().pixels.fill(0);
    line(l.x2, l.y2, l.x1, l.y1, 9);
    ASSERT_TRUE(platform::machine().pixels == forward)
        << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
  }
}

// One pixel per step along the major axis, each within half a pixel of the true line, both end
// points included, and the whole point-symmetric about the centre except a tie on the centre.
TEST_F(GraphicsTest, LinesAreBresenhamLinesSymmetricAboutTheirCentre) {
  // Both ends stay on the screen, so clipping takes nothing away and the count of major + 1 holds.
  for (const Line& l : random_lines(300, 0, 639, 0, 399)) {
    platform::machine().pixels.fill(0);
    line(l.x1, l.y1, l.x2, l.y2, 5);
    const std::string where = "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" +
                              std::to_string(l.x2) + "," + std::to_string(l.y2) + ")";
    const int dx = l.x2 - l.x1;
    const int dy = l.y2 - l.y1;
    const bool steep = std::abs(dy) > std::abs(dx);
    const int major = steep ? std::abs(dy) : std::abs(dx);
    const int minor = steep ? std::abs(dx) : std::abs(dy);
    ASSERT_EQ(lit_pixels(), major + 1) << where;
    ASSERT_EQ(pixel(l.x1, l.y1), 5) << where;
    ASSERT_EQ(pixel(l.x2, l.y2), 5) << where;
    // With an even major and an odd minor length, the middle step falls exactly between two
    // pixels. Only one of them is lit and its mirror image is the other, so that step is left out
    // of the symmetry check.
    const bool centre_tie = major % 2 == 0 && minor % 2 == 1;
    for (int i = 0; i <= major; ++i) {
      // Pixels of this step along the major axis, and the one of them that is lit.
      int lit = 0;
      int offset = -1;
      // Tries each offset inside the line's box at this step. One lit pixel in each of the major +
      // 1 steps, together with the page total, leaves none outside the box.
      for (int m = 0; m <= minor; ++m) {
        const int sx = dx < 0 ? -1 : 1;
        const int sy = dy < 0 ? -1 : 1;
        const int x = steep ? l.x1 + sx * m : l.x1 + sx * i;
        const int y = steep ? l.y1 + sy * i : l.y1 + sy * m;
        if (pixel(x, y) == 5) {
          ++lit;
          offset = m;
          const bool on_centre = 2 * i == major;
          if (!(centre_tie && on_centre)) {
            EXPECT_EQ(pixel(l.x1 + l.x2 - x, l.y1 + l.y2 - y), 5)
                << where << " mirror of (" << x << "," << y << ")";
          }
        }
      }
      ASSERT_EQ(lit, 1) << where << " step " << i;
      // This is |offset - i * minor / major| <= 1/2 multiplied by 2 * major to stay in integers.
      // For 5 by 2 at step 1, offset 0 gives 4, within the limit of 5, while offset 1 would give
      // 6. A single point has major 0 and passes as 0 <= 0.
      EXPECT_LE(std::abs(2 * major * offset - 2 * i * minor), major) << where << " step " << i;
    }
  }
}

TEST_F(GraphicsTest, LinesAreClippedToTheScreen) {
  line(-20, 10, 20, 10, 3);
  EXPECT_EQ(lit_pixels(), 21);
  EXPECT_EQ(pixel(0, 10), 3);
  EXPECT_EQ(pixel(20, 10), 3);

  platform::machine().pixels.fill(0);
  line(-30000, 399, 30000, 399, 3);
  EXPECT_EQ(lit_pixels(), 640);
  EXPECT_EQ(read_grid(0, 398, 4, 2), (Grid{"....", "3333"}));

  platform::machine().pixels.fill(0);
  // The diagonal leaves the screen at its corner, so only x 635 to 639 remain.
  line(635, 395, 645, 405, 3);
  EXPECT_EQ(lit_pixels(), 5);
  EXPECT_EQ(pixel(639, 399), 3);
}

TEST_F(GraphicsTest, EachDrawingMarksTheScreenChangedOnce) {
  auto& machine = platform::machine();
  // The test looks at the rise from this value, not at an absolute count. A call that draws must
  // add one however many pixels it sets, and a line wholly off the screen must add nothing.
  const auto before = machine.screen_changes;
  line(0, 0, 300, 200, 1);
  EXPECT_EQ(machine.screen_changes, before + 1);
  line(-50, -50, -10, -1, 1);
  EXPECT_EQ(machine.screen_changes, before + 1) << "nothing was drawn";
  EXPECT_EQ(lit_pixels(), 301);
}

TEST_F(GraphicsTest, FilledBoxIsOutlinedInColourAndFilledWithFill) {
  platform::draw_box({1, 1, 6, 4, 2, platform::box_rectangle, platform::box_filled, 7});
  const Grid expected = picture(R"(
      ........
      .222222.
      .277772.
      .277772.
      .222222.
      ........)");
  EXPECT_EQ(read_grid(0, 0, 8, 6), expected);
  EXPECT_EQ(lit_pixels(), 24);

  platform::machine().pixels.fill(0);
  platform::draw_box({6, 4, 1, 1, 2, platform::box_rectangle, platform::box_filled, 7});
  EXPECT_EQ(read_grid(0, 0, 8, 6), expected) << "corners swapped";
}

// The boxes are one column wide, two columns wide and one row high. The outline takes up all their
// pixels, so fill colour 7 must not appear.
TEST_F(GraphicsTest, BoxesTooThinForAnInsideAreAllOutline) {
  platform::draw_box({2, 1, 2, 3, 6, platform::box_rectangle, platform::box_filled, 7});
  platform::draw_box({4, 1, 5, 3, 6, platform::box_rectangle, platform::box_filled, 7});
  platform::draw_box({7, 2, 9, 2, 6, platform::box_rectangle, platform::box_filled, 7});
  EXPECT_EQ(read_grid(0, 0, 11, 5), picture(R"(
      ...........
      ..6.66.....
      ..6.66.666.
      ..6.66.....
      ...........)"));
}

TEST_F(GraphicsTest, BoxesAreClippedToTheScreen) {
  // Only the top and left edges are on the screen. The cut sides get no outline of their own, so
  // fill runs up to the border.
  platform::draw_box({636, 396, 700, 450, 2, platform::box_rectangle, platform::box_filled, 7});
  EXPECT_EQ(read_grid(635, 395, 5, 5), picture(R"(
      .....
      .2222
      .2777
      .2777
      .2777)"));
  EXPECT_EQ(lit_pixels(), 16);

  platform::machine().pixels.fill(0);
  // Now the right and bottom edges land on the last column and row, while (0, 0) lies inside the
  // box.
  platform::draw_box({-5, -5, 639, 399, 2, platform::box_rectangle, platform::box_filled, 7});
  EXPECT_EQ(read_grid(637, 397, 3, 3), (Grid{"772", "772", "222"}));
  EXPECT_EQ(pixel(0, 0), 7);
}

}  // namespace

#include <cmath>
#include <vector>

#include "graphics_grid.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace {

using namespace graphics_test;

void ellipse(int x, int y, int rx, int ry, int colour, int fill) {
  platform::draw_ellipse({x, y, rx, ry, colour, fill});
}

struct EllipseCase {
  int rx, ry;
  Grid expected;  // centred in the patch
};

class Ellipses : public GraphicsTest, public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(Ellipses, DrawExactlyTheseCells) {
  const EllipseCase& c = GetParam();
  const int width = static_cast<int>(c.expected[0].size());
  const int height = static_cast<int>(c.expected.size());
  ellipse(100 + width / 2, 100 + height / 2, c.rx, c.ry, 2, 7);
  EXPECT_EQ(read_grid(100, 100, width, height), c.expected);
}

// Radii 4 and 3, checked by hand against F at the midpoints the walk tests.
const Grid ellipse_4_by_3 = picture(R"(
    ...........
    ...22222...
    ..2777772..
    .277777772.
    .277777772.
    .277777772.
    ..2777772..
    ...22222...
    ...........)");

// Radii 2 and 5: pointed ends, one outline pixel on the top and bottom rows.
const Grid ellipse_2_by_5 = picture(R"(
    .......
    ...2...
    ..272..
    .27772.
    .27772.
    .27772.
    .27772.
    .27772.
    .27772.
    .27772.
    ..272..
    ...2...
    .......)");

// Radius 1: the outline leaves only the centre to fill.
const Grid ellipse_1_by_1 = picture(R"(
    .....
    ..2..
    .272.
    ..2..
    .....)");

INSTANTIATE_TEST_SUITE_P(Small, Ellipses,
                         ::testing::Values(EllipseCase{4, 3, ellipse_4_by_3},
                                           EllipseCase{2, 5, ellipse_2_by_5},
                                           EllipseCase{1, 1, ellipse_1_by_1}));

// A zero radius leaves a line of outline; a negative one draws nothing.
INSTANTIATE_TEST_SUITE_P(Degenerate, Ellipses,
                         ::testing::Values(EllipseCase{0, 0, {"...", ".2.", "..."}},
                                           EllipseCase{3, 0, {".........", ".2222222.", "........."}},
                                           EllipseCase{
                                               0, 2, {"...", ".2.", ".2.", ".2.", ".2.", ".2.", "..."}},
                                           EllipseCase{-1, 2, {"...", "...", "...", "...", "..."}},
                                           EllipseCase{2, -1, {".....", ".....", "....."}}));

// The play screen's speech balloon.
class Balloon : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ellipse(520, 120, 105, 70, 2, 7);
  }
};

TEST_F(Balloon, IsSymmetricAboutItsCentreInBothAxes) {
  for (int dy = -75; dy <= 75; ++dy) {
    for (int dx = -110; dx <= 110; ++dx) {
      ASSERT_EQ(pixel(520 + dx, 120 + dy), pixel(520 - dx, 120 + dy)) << dx << "," << dy;
      ASSERT_EQ(pixel(520 + dx, 120 + dy), pixel(520 + dx, 120 - dy)) << dx << "," << dy;
    }
  }
}

TEST_F(Balloon, ReachesExactlyItsRadii) {
  EXPECT_EQ(read_grid(414, 119, 3, 3), (Grid{".27", ".27", ".27"}));
  EXPECT_EQ(read_grid(519, 49, 3, 3), (Grid{"...", "222", "777"}));
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x >= 415 && x <= 625 && y >= 50 && y <= 190) continue;
      ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
    }
  }
}

// Across every row: background, outline, fill, outline, background; the outline alone on the
// rows at the top and bottom.
TEST_F(Balloon, OutlineClosesTheFill) {
  for (int y = 50; y <= 190; ++y) {
    std::vector<int> runs;
    for (int x = 0; x < 640; ++x) {
      if (runs.empty() || runs.back() != pixel(x, y)) runs.push_back(pixel(x, y));
    }
    const bool outline_only = runs == std::vector<int>{0, 2, 0};
    const bool filled = runs == std::vector<int>{0, 2, 7, 2, 0};
    ASSERT_TRUE(outline_only || filled) << "row " << y;
    if (y > 52 && y < 188) {
      ASSERT_TRUE(filled) << "row " << y;
    }
  }
  for (int y = 1; y < 399; ++y) {
    for (int x = 1; x < 639; ++x) {
      if (pixel(x, y) != 7) continue;
      ASSERT_NE(pixel(x - 1, y), 0);
      ASSERT_NE(pixel(x + 1, y), 0);
      ASSERT_NE(pixel(x, y - 1), 0);
      ASSERT_NE(pixel(x, y + 1), 0);
    }
  }
}

// The outline follows the curve to within a pixel, judged by F / |grad F| with
// F = ry^2 x^2 + rx^2 y^2 - rx^2 ry^2; well inside is fill, well outside untouched.
TEST_F(Balloon, OutlineLiesOnTheCurve) {
  const double a2 = 105.0 * 105.0;
  const double b2 = 70.0 * 70.0;
  for (int y = 40; y <= 200; ++y) {
    for (int x = 400; x < 640; ++x) {
      const double dx = x - 520;
      const double dy = y - 120;
      const double f = b2 * dx * dx + a2 * dy * dy - a2 * b2;
      const double gradient = std::hypot(2 * b2 * dx, 2 * a2 * dy);
      const double distance = gradient == 0 ? -70 : f / gradient;
      if (pixel(x, y) == 2) {
        EXPECT_LE(std::abs(distance), 1.0) << x << "," << y;
      }
      if (distance < -1.0) {
        EXPECT_EQ(pixel(x, y), 7) << x << "," << y;
      }
      if (distance > 1.0) {
        EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST_F(GraphicsTest, EllipsesAreClippedToTheScreen) {
  ellipse(3, 2, 6, 5, 2, 7);
  ellipse(100, 100, 6, 5, 2, 7);
  EXPECT_EQ(read_grid(0, 0, 10, 8), read_grid(97, 98, 10, 8));
  EXPECT_EQ(pixel(9, 2), 2);

  const auto before = platform::machine().pixels;
  const auto changes = platform::machine().screen_changes;
  ellipse(-200, 100, 150, 90, 2, 7);
  ellipse(320, 900, 150, 90, 2, 7);
  EXPECT_TRUE(platform::machine().pixels == before);
  EXPECT_EQ(platform::machine().screen_changes, changes);
  ellipse(320, 200, 5, 5, 2, 7);
  EXPECT_EQ(platform::machine().screen_changes, changes + 1);
}

}  // namespace

// The desktop's icon is the opponent exactly as the play screen draws it, on a clear square.
#include "opponent_icon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mouse/pointer.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "support/scenario.h"
#include "widgets/images.h"
#include "widgets/masked_image.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// Height of the figure from the monitor's top (row 15 of the upper half) to the shoes' soles.
constexpr int figure_rows = 129;

struct Pixel {
  std::uint8_t r, g, b, a;
};

Pixel at(const std::vector<std::uint8_t>& icon, int size, int x, int y) {
  const std::uint8_t* p = &icon[static_cast<std::size_t>((y * size + x) * 4)];
  return {p[0], p[1], p[2], p[3]};
}

Outcome play_screen_opponent(bool with_opponent) {
  return scenario::run(Story{}, [with_opponent] {
    scenario::open_screen();
    platform::paint_tiled(151, 101, 32, widgets::brick_tile.data(), 7);
    if (!with_opponent) return;
    widgets::draw_masked_image(500, 200, widgets::opponent_upper.data());
    widgets::draw_masked_image(500, 280, widgets::opponent_lower.data());
  });
}

TEST(OpponentIcon, AtTheFiguresOwnHeightIsThePlayScreensOpponentPixelForPixel) {
  Outcome bricks = play_screen_opponent(false);
  Outcome figure = play_screen_opponent(true);
  ASSERT_EQ(figure.exit_code, 0);
  std::vector<std::uint8_t> icon = icon::render_opponent(figure_rows);
  // The 80 columns of the figure sit in the middle of the 129-pixel square.
  int left = (figure_rows - 80) / 2;
  int opaque = 0;
  for (int y = 0; y < figure_rows; ++y) {
    for (int x = 0; x < figure_rows; ++x) {
      Pixel p = at(icon, figure_rows, x, y);
      ASSERT_TRUE(p.a == 0 || p.a == 255) << x << "," << y;
      int sx = 500 + x - left;
      int sy = 215 + y;
      bool on_figure = x >= left && x < left + 80;
      if (!on_figure) {
        ASSERT_EQ(p.a, 0) << "outside the figure at " << x << "," << y;
        continue;
      }
      if (p.a == 0) {
        ASSERT_EQ(figure.screen.pixel(sx, sy), bricks.screen.pixel(sx, sy))
            << "see-through at " << x << "," << y;
        continue;
      }
      ++opaque;
      platform::Rgb c = platform::palette_colour(figure.screen.pixel(sx, sy));
      ASSERT_EQ(p.r, c.r) << x << "," << y;
      ASSERT_EQ(p.g, c.g) << x << "," << y;
      ASSERT_EQ(p.b, c.b) << x << "," << y;
    }
  }
  // The monitor alone is 80 x 65 opaque pixels.
  EXPECT_GT(opaque, 80 * 65);
}

class IconSize : public testing::TestWithParam<int> {};

TEST_P(IconSize, FillsTheSquaresHeightCentredOnATransparentBackground) {
  int size = GetParam();
  std::vector<std::uint8_t> icon = icon::render_opponent(size);
  ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size * 4));
  int top = size, bottom = -1, left = size, right = -1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Pixel p = at(icon, size, x, y);
      ASSERT_TRUE(p.a == 0 || p.a == 255);
      if (p.a == 0) {
        ASSERT_EQ(p.r | p.g | p.b, 0) << "a transparent pixel keeps no colour";
        continue;
      }
      bool in_palette = false;
      for (int n = 0; n < 16; ++n) {
        platform::Rgb c = platform::palette_colour(n);
        in_palette = in_palette || (c.r == p.r && c.g == p.g && c.b == p.b);
      }
      ASSERT_TRUE(in_palette) << "nearest neighbour only: " << x << "," << y;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, size - 1);
  // 80 of 129 columns wide, in the middle: 49 columns of margin split 24 and 25, so the two
  // sides differ by at most one figure pixel at this size.
  EXPECT_NEAR(right - left + 1, size * 80 / figure_rows, 2);
  EXPECT_LE(std::abs(left - (size - 1 - right)), (size + figure_rows - 1) / figure_rows);
}

INSTANTIATE_TEST_SUITE_P(Theme, IconSize, testing::Values(16, 32, 48, 64, 128, 256));

}  // namespace

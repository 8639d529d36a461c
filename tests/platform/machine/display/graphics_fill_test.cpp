#include <array>
#include <vector>

#include "graphics_grid.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace {

using namespace graphics_test;

// A diamond of 45-degree lines: its outline is only 8-connected, which a 4-connected fill must
// not get through.
void draw_diamond(int x, int y, int colour) {
  line(x + 4, y, x + 8, y + 4, colour);
  line(x + 8, y + 4, x + 4, y + 8, colour);
  line(x + 4, y + 8, x, y + 4, colour);
  line(x, y + 4, x + 4, y, colour);
}

TEST_F(GraphicsTest, PaintStaysInsideADiagonalOutline) {
  draw_diamond(10, 10, 3);
  platform::paint_region(14, 14, 5, 3);
  const Grid filled = picture(R"(
      ...........
      .....3.....
      ....353....
      ...35553...
      ..3555553..
      .355555553.
      ..3555553..
      ...35553...
      ....353....
      .....3.....
      ...........)");
  EXPECT_EQ(read_grid(9, 9, 11, 11), filled);
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_EQ(pixel(639, 399), 0);
}

// The panels' bevels: an irregular outline of general slopes. Filled from inside and then from
// outside, the two fills must never touch side by side, and only the odd pixel caught in a sharp
// corner may be left unfilled.
TEST_F(GraphicsTest, PaintDoesNotLeakThroughBresenhamOutlines) {
  const std::array<std::array<int, 2>, 6> corner{
      {{40, 30}, {210, 52}, {260, 190}, {130, 141}, {61, 230}, {23, 97}}};
  for (std::size_t i = 0; i < corner.size(); ++i) {
    const auto& from = corner[i];
    const auto& to = corner[(i + 1) % corner.size()];
    line(from[0], from[1], to[0], to[1], 3);
  }
  platform::paint_region(130, 100, 5, 3);
  platform::paint_region(0, 0, 6, 3);
  int inside = 0;
  int pockets = 0;  // pixels cut off where two lines meet at a sharp corner
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int p = pixel(x, y);
      ASSERT_TRUE(p == 0 || p == 3 || p == 5 || p == 6) << x << "," << y << " left " << p;
      pockets += p == 0;
      if (p != 5) continue;
      ++inside;
      const std::array<std::array<int, 2>, 4> next{{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
      for (const auto& [nx, ny] : next) ASSERT_NE(pixel(nx, ny), 6) << "leak at " << nx << "," << ny;
    }
  }
  EXPECT_GT(inside, 10000);
  EXPECT_LT(pockets, 10);
}

TEST_F(GraphicsTest, PaintFloodsTheWholeScreenWhenNoBorderIsThere) {
  platform::paint_region(320, 200, 9, 15);
  for (const std::uint8_t p : platform::machine().pixels) ASSERT_EQ(p, 9);
}

// A one-pixel corridor winding through the whole screen: a recursive fill would need hundreds of
// thousands of frames; the seed stack must reach every bend.
TEST_F(GraphicsTest, PaintFollowsACorridorThroughTheWholeScreen) {
  for (int x = 1; x < 640; x += 2) {
    const bool open_below = (x / 2) % 2 == 0;
    line(x, open_below ? 0 : 1, x, open_below ? 398 : 399, 15);
  }
  platform::paint_region(0, 0, 4, 15);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int p = pixel(x, y);
      ASSERT_TRUE(p == 4 || p == 15) << x << "," << y;
    }
  }
  EXPECT_EQ(pixel(638, 399), 4);
}

TEST_F(GraphicsTest, PaintStartingOnTheBorderOrOffTheScreenDoesNothing) {
  draw_diamond(10, 10, 3);
  const auto before = platform::machine().pixels;
  const auto changes = platform::machine().screen_changes;
  platform::paint_region(14, 10, 5, 3);
  platform::paint_region(-1, 14, 5, 3);
  platform::paint_region(640, 0, 5, 3);
  platform::paint_region(0, 400, 5, 3);
  EXPECT_TRUE(platform::machine().pixels == before);
  EXPECT_EQ(platform::machine().screen_changes, changes);
}

// Everything 4-connected that is not border is painted, whatever colour it held, the fill's own
// included; with fill equal to border (as the panels paint their bevels) the walk still ends.
TEST_F(GraphicsTest, PaintCoversEveryColourInTheRegionButTheBorder) {
  const Grid box = picture(R"(
      777777
      7.5a.7
      75.5.7
      7.c.57
      777777)");
  write_grid(0, 0, box);
  platform::paint_region(1, 1, 5, 7);
  const Grid filled = picture(R"(
      777777.
      755557.
      755557.
      755557.
      777777.
      .......)");
  EXPECT_EQ(read_grid(0, 0, 7, 6), filled);

  platform::machine().pixels.fill(0);
  write_grid(0, 0, box);
  platform::paint_region(2, 2, 7, 7);
  const Grid filled_with_border = picture(R"(
      777777.
      777777.
      777777.
      777777.
      777777.
      .......)");
  EXPECT_EQ(read_grid(0, 0, 7, 6), filled_with_border);
}

// The play screen's background tile, one row of four plane bytes a line.
const std::array<unsigned char, 32> brick_tile{
    0x00, 0x00, 0xF7, 0xF7,  //
    0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x7F, 0x7F,  //
    0x00, 0x00, 0x7F, 0x7F,  //
    0x00, 0x00, 0x7F, 0x7F,  //
    0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0xF7, 0xF7,  //
    0x00, 0x00, 0xF7, 0xF7,  //
};

// What brick_tile shows: bricks of colour 12 on black joints.
const Grid bricks = picture(R"(
    cccc.ccc
    ........
    .ccccccc
    .ccccccc
    .ccccccc
    ........
    cccc.ccc
    cccc.ccc)");

TEST_F(GraphicsTest, TiledPaintCoversTheClearedPlayScreen) {
  platform::paint_tiled(151, 101, 32, brick_tile.data(), 7);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(pixel(x, y), bricks[y % 8][x % 8] == 'c' ? 12 : 0) << x << "," << y;
    }
  }
}

// The tile is fixed to the screen's 8-pixel grid, not to the start or the region's corner.
TEST_F(GraphicsTest, TilesAlignToTheScreenGrid) {
  platform::draw_box({13, 21, 30, 33, 7, platform::box_rectangle, platform::box_filled, 0});
  platform::paint_tiled(20, 25, 32, brick_tile.data(), 7);
  const Grid tiled = picture(R"(
      ....................
      .777777777777777777.
      .7cccccc.ccccccc.c7.
      .7cccccc.ccccccc.c7.
      .7cccccc.ccccccc.c7.
      .7................7.
      .7cc.ccccccc.ccccc7.
      .7cc.ccccccc.ccccc7.
      .7cc.ccccccc.ccccc7.
      .7................7.
      .7cccccc.ccccccc.c7.
      .7cccccc.ccccccc.c7.
      .7cccccc.ccccccc.c7.
      .777777777777777777.
      ....................)");
  EXPECT_EQ(read_grid(12, 20, 20, 15), tiled);
}

// A tile holding the border colour does not cut the region short: the region is the one the
// screen held before the fill.
TEST_F(GraphicsTest, TilesMayHoldTheBorderColour) {
  const std::array<unsigned char, 32> stripes{0xFF, 0xFF, 0xFF, 0x00};  // row 0 colour 7, the rest 0
  platform::paint_tiled(5, 5, 32, stripes.data(), 7);
  for (int y = 0; y < 400; ++y) ASSERT_EQ(pixel(100, y), y % 8 == 0 ? 7 : 0) << y;
}

// A shorter tile repeats its own rows and is never read past its end.
TEST_F(GraphicsTest, ShortTilesRepeatTheirRows) {
  const std::vector<unsigned char> tile{0x80, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0};
  platform::paint_tiled(0, 0, static_cast<int>(tile.size()), tile.data(), 15);
  const Grid repeated = picture(R"(
      1.......1.
      .1.......1
      ..........
      1.......1.
      .1.......1
      ..........
      1.......1.)");
  EXPECT_EQ(read_grid(0, 0, 10, 7), repeated);
  const auto before = platform::machine().pixels;
  platform::paint_tiled(0, 0, 3, tile.data(), 15);
  EXPECT_TRUE(platform::machine().pixels == before);
}

}  // namespace

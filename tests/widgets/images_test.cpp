#include "widgets/images.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <vector>

namespace {

// A picture read back from the stored formats: a colour number a pixel, -1 where the screen
// shows through.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

int word(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8;
}

// Colour number of pixel (x, y) of rows in the screen's planar format, b bytes a plane row.
int planar(const unsigned char* rows, int b, int x, int y) {
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    if ((rows[(y * 4 + plane) * b + x / 8] >> (7 - x % 8)) & 1) colour |= 1 << plane;
  }
  return colour;
}

// Reads a pointer shape; fails the test on a pixel that is both see-through and coloured.
Picture read_pointer_shape(const unsigned char* shape) {
  Picture p{word(shape), word(shape + 2), {}};
  int b = (p.width + 7) / 8;
  const unsigned char* mask = shape + 4;
  const unsigned char* picture = mask + p.height * b;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      bool through = (mask[y * b + x / 8] >> (7 - x % 8)) & 1;
      int colour = planar(picture, b, x, y);
      EXPECT_FALSE(through && colour != 0) << "see-through pixel with colour at (" << x << ", " << y << ")";
      p.pixels.push_back(through ? -1 : colour);
    }
  }
  return p;
}

// Reads a masked image; the mask must be 0 or 15 and the picture 0 wherever the mask is 15.
Picture read_masked_image(const unsigned char* image) {
  Picture p{word(image), word(image + 2), {}};
  int b = (p.width + 7) / 8;
  const unsigned char* picture = image + 4 + b * p.height * 4;
  EXPECT_EQ(word(picture), p.width);
  EXPECT_EQ(word(picture + 2), p.height);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      int mask = planar(image + 4, b, x, y);
      int colour = planar(picture + 4, b, x, y);
      EXPECT_TRUE(mask == 0 || mask == 15) << "mask " << mask << " at (" << x << ", " << y << ")";
      EXPECT_FALSE(mask == 15 && colour != 0)
          << "see-through pixel with colour at (" << x << ", " << y << ")";
      p.pixels.push_back(mask == 15 ? -1 : colour);
    }
  }
  return p;
}

struct Extent {
  int left = 1000;
  int top = 1000;
  int right = -1;
  int bottom = -1;
};

Extent opaque_extent(const Picture& p) {
  Extent e;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.at(x, y) < 0) continue;
      e.left = std::min(e.left, x);
      e.top = std::min(e.top, y);
      e.right = std::max(e.right, x);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

std::set<int> colours(const Picture& p) {
  std::set<int> out;
  for (int c : p.pixels) {
    if (c >= 0) out.insert(c);
  }
  return out;
}

TEST(BrickTile, HoldsExactlyTheBricksBytes) {
  const std::array<unsigned char, 32> expected = {
      0x00, 0x00, 0xF7, 0xF7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x7F, 0x00, 0x00, 0x7F, 0x7F,
      0x00, 0x00, 0x7F, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7, 0xF7, 0x00, 0x00, 0xF7, 0xF7,
  };
  EXPECT_EQ(widgets::brick_tile, expected);
}

TEST(ArrowPointer, IsAWhiteArrowInABlackOutlineWithinColumns0To10) {
  Picture arrow = read_pointer_shape(widgets::arrow_pointer.data());
  EXPECT_EQ(arrow.width, 16);
  EXPECT_EQ(arrow.height, 16);
  EXPECT_EQ(arrow.at(0, 0), 0) << "the tip, where the hot spot lies, is outline";
  EXPECT_EQ(colours(arrow), (std::set<int>{0, 7}));
  Extent e = opaque_extent(arrow);
  EXPECT_EQ(e.left, 0);
  EXPECT_LE(e.right, 10);
  // The straight edge runs down the left side.
  for (int y = 0; y < 14; ++y) EXPECT_EQ(arrow.at(0, y), 0) << "row " << y;
}

TEST(HandPointer, PointsUpWithItsTipAtColumns4And5AndAYellowNailAndNoBlack) {
  Picture hand = read_pointer_shape(widgets::hand_pointer.data());
  EXPECT_EQ(hand.width, 16);
  EXPECT_EQ(hand.height, 16);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(hand.at(x, 0) >= 0, x == 4 || x == 5) << "row 0, column " << x;
  int yellow = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      bool nail = x >= 4 && x <= 5 && y >= 1 && y <= 2;
      EXPECT_EQ(hand.at(x, y) == 6, nail) << "at (" << x << ", " << y << ")";
      yellow += hand.at(x, y) == 6;
    }
  }
  EXPECT_EQ(yellow, 4);
  EXPECT_EQ(colours(hand), (std::set<int>{1, 6, 7}));
  EXPECT_LE(opaque_extent(hand).right, 14);
}

TEST(OpponentUpper, IsAMonitorFromRow15WithItsScreenAtColumns10To69AndRows29To67) {
  Picture upper = read_masked_image(widgets::opponent_upper.data());
  ASSERT_EQ(upper.width, 80);
  ASSERT_EQ(upper.height, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      ASSERT_EQ(upper.at(x, y) >= 0, y >= 15) << "at (" << x << ", " << y << ")";
      // The cord crosses the frame at the bottom, near column 71.
      bool frame = y >= 15 && (y == 15 || (y == 79 && (x < 66 || x > 76)) || x == 0 || x == 79);
      if (frame) {
        ASSERT_EQ(upper.at(x, y), 9) << "frame at (" << x << ", " << y << ")";
      }
      bool screen_edge = (x == 10 || x == 69) && y >= 29 && y <= 67;
      screen_edge = screen_edge || ((y == 29 || y == 67) && x >= 10 && x <= 69);
      // The cord leaves through the screen's lower edge, right of column 60.
      if (screen_edge && !(y == 67 && x > 60)) {
        ASSERT_EQ(upper.at(x, y), 1) << "screen outline at (" << x << ", " << y << ")";
      }
    }
  }
  // Two cyan eyebrows, one each side of the screen's middle, only in rows 34-39.
  int left_brow = 0;
  int right_brow = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (upper.at(x, y) != 3) continue;
      EXPECT_TRUE(y >= 34 && y <= 39 && x > 10 && x < 69) << "cyan at (" << x << ", " << y << ")";
      (x < 40 ? left_brow : right_brow) += 1;
    }
  }
  EXPECT_GT(left_brow, 0);
  EXPECT_GT(right_brow, 0);
  // The cord crosses the bottom edge near column 71, green with its dark-green edge.
  std::set<int> bottom_colours;
  for (int x = 66; x <= 76; ++x) bottom_colours.insert(upper.at(x, 78));
  EXPECT_TRUE(bottom_colours.count(2) && bottom_colours.count(10));
}

TEST(OpponentLower, IsOpaqueOnlyWithinColumns1To76AndRows0To63AndJoinsTheMonitor) {
  Picture lower = read_masked_image(widgets::opponent_lower.data());
  ASSERT_EQ(lower.width, 80);
  ASSERT_EQ(lower.height, 80);
  Extent e = opaque_extent(lower);
  EXPECT_GE(e.left, 1);
  EXPECT_LE(e.right, 76);
  EXPECT_EQ(e.top, 0);
  EXPECT_EQ(e.bottom, 63);
  for (int x = 24; x <= 55; ++x) EXPECT_GE(lower.at(x, 0), 0) << "the neck at column " << x;
  // The cord goes on where the upper half's cord leaves it.
  Picture upper = read_masked_image(widgets::opponent_upper.data());
  for (int x = 60; x < 80; ++x) {
    EXPECT_EQ(upper.at(x, 79) == 2, lower.at(x, 0) == 2) << "cord at column " << x;
  }
  std::set<int> used = colours(lower);
  for (int c : {2, 3, 4, 5, 8, 9, 10, 11, 13}) EXPECT_TRUE(used.count(c)) << "colour " << c;
  EXPECT_FALSE(used.count(0)) << "no black pixels";
}

}  // namespace

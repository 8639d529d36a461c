// The window's picture drawn only where the frame changed is the picture a full present draws,
// at exact and non-integer scales, and nothing outside the rectangles it reports is touched.
#include "platform/sdl/picture_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::sdl::Area;
using platform::sdl::fit_picture;
using platform::sdl::PictureFit;
using platform::sdl::PictureScaler;
using platform::sdl::WindowPixels;

constexpr int width = 640;
constexpr int height = 400;
using Frame = std::vector<std::uint8_t>;

// Sixteen colours far apart, with an alpha byte the blend must keep.
const std::uint32_t lut[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                               0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                               0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

Frame random_frame(std::mt19937& random) {
  Frame f(width * height);
  for (auto& p : f) p = static_cast<std::uint8_t>(random() % 16);
  return f;
}

struct Window {
  std::vector<std::uint32_t> pixels;
  WindowPixels view;
  PictureScaler scaler;

  Window(int w, int h) : pixels(static_cast<std::size_t>(w) * h, 0x12345678u) {
    view = {pixels.data(), w, h, w};
    platform::sdl::prepare_scaler(scaler, fit_picture(w, h));
  }

  // What the window does when it must draw everything.
  void present_whole(const Frame& frame) {
    std::vector<Area> written;
    platform::sdl::fill_borders(scaler.fit, 0xFF000000u, view, written);
    platform::sdl::draw_area(scaler, frame.data(), lut, {0, 0, width, height}, view);
  }

  // What it does otherwise; returns the window rectangles it reports as written.
  std::vector<Area> present_changes(const Frame& frame, const Frame& shown) {
    std::vector<Area> changes;
    platform::sdl::find_changes(frame.data(), shown.data(), changes);
    std::vector<Area> written;
    for (const Area& change : changes) {
      Area a = platform::sdl::draw_area(scaler, frame.data(), lut, change, view);
      if (a.width > 0) written.push_back(a);
    }
    return written;
  }
};

bool inside(const std::vector<Area>& areas, int x, int y) {
  for (const Area& a : areas) {
    if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) return true;
  }
  return false;
}

void fill(Frame& f, int x, int y, int w, int h, std::uint8_t colour) {
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) f[row * width + col] = colour;
  }
}

// The changes a player causes, each from one frame to the next.
enum class Change { pointer_moved, cursor_blinked, redrawn, scattered, corners };

Frame changed(const Frame& before, Change change, std::mt19937& random) {
  Frame after = before;
  switch (change) {
    case Change::pointer_moved:  // the drawn pointer taken off one spot, put on one beside it
      fill(after, 100, 120, 16, 16, 15);
      fill(after, 317, 200, 16, 16, 9);
      return after;
    case Change::cursor_blinked:  // one text cell reversed
      for (int y = 304; y < 320; ++y) {
        for (int x = 208; x < 216; ++x) after[y * width + x] ^= 7;
      }
      return after;
    case Change::redrawn:
      return random_frame(random);
    case Change::scattered:  // more places than the rectangles kept apart
      for (int i = 0; i < 300; ++i) after[random() % (width * height)] ^= 1;
      return after;
    case Change::corners:
      after[0] ^= 3;
      after[width - 1] ^= 3;
      after[(height - 1) * width] ^= 3;
      after[height * width - 1] ^= 3;
      return after;
  }
  return after;
}

struct Case {
  int window_width;
  int window_height;
  Change change;
};

class ChangesOnly : public testing::TestWithParam<Case> {};

TEST_P(ChangesOnly, DrawTheSamePictureAsAFullPresentAndTouchOnlyWhatTheyReport) {
  const Case& c = GetParam();
  std::mt19937 random(7);
  Frame first = random_frame(random);
  // The pointer and the cursor as they were before the change.
  fill(first, 96, 118, 16, 16, 9);
  Frame second = changed(first, c.change, random);

  Window incremental(c.window_width, c.window_height);
  incremental.present_whole(first);
  std::vector<std::uint32_t> before = incremental.pixels;
  std::vector<Area> written = incremental.present_changes(second, first);

  Window whole(c.window_width, c.window_height);
  whole.present_whole(second);

  int differing = 0;
  int stray = 0;
  for (int y = 0; y < c.window_height; ++y) {
    for (int x = 0; x < c.window_width; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * c.window_width + x;
      differing += incremental.pixels[i] != whole.pixels[i];
      stray += incremental.pixels[i] != before[i] && !inside(written, x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "pixels unlike the full present";
  EXPECT_EQ(stray, 0) << "pixels changed outside the rectangles sent to the window";
  EXPECT_FALSE(written.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ChangesOnly,
    testing::Values(Case{1280, 800, Change::pointer_moved}, Case{1280, 800, Change::cursor_blinked},
                    Case{1280, 800, Change::redrawn}, Case{1280, 800, Change::scattered},
                    Case{1280, 800, Change::corners}, Case{640, 400, Change::pointer_moved},
                    Case{1000, 625, Change::pointer_moved}, Case{1000, 625, Change::cursor_blinked},
                    Case{1000, 625, Change::redrawn}, Case{1000, 625, Change::scattered},
                    Case{1000, 625, Change::corners}, Case{1366, 768, Change::pointer_moved},
                    Case{1366, 768, Change::corners}, Case{1000, 700, Change::cursor_blinked},
                    Case{1923, 1201, Change::scattered}, Case{500, 330, Change::pointer_moved},
                    Case{500, 330, Change::corners}));

TEST(FindChanges, NoneBetweenEqualFramesAndEveryChangedPixelCovered) {
  std::mt19937 random(3);
  Frame a = random_frame(random);
  std::vector<Area> changes;
  platform::sdl::find_changes(a.data(), a.data(), changes);
  EXPECT_TRUE(changes.empty());
  Frame b = changed(a, Change::scattered, random);
  platform::sdl::find_changes(b.data(), a.data(), changes);
  ASSERT_FALSE(changes.empty());
  for (int i = 0; i < width * height; ++i) {
    if (a[i] != b[i]) {
      EXPECT_TRUE(inside(changes, i % width, i / width)) << "pixel " << i;
    }
  }
  // The two spots of a moved pointer, far apart, stay two small rectangles.
  Frame moved = a;
  fill(moved, 10, 10, 16, 16, 1);
  fill(moved, 600, 380, 16, 16, 1);
  platform::sdl::find_changes(moved.data(), a.data(), changes);
  int area = 0;
  for (const Area& c : changes) area += c.width * c.height;
  EXPECT_LE(area, 2 * 24 * 16);
}

// The smooth step of a non-integer fit: a uniform picture stays its colour, and an edge between
// two colours is blended in one window column at most.
TEST(SmoothStep, BlendsOnlyAtTheEdgesOfScreenPixels) {
  Frame half(width * height, 0);
  // Screen column 321 starts at window x 501.56, inside a window pixel.
  fill(half, 321, 0, 319, height, 15);
  Window window(1000, 625);
  window.present_whole(half);
  int blended = 0;
  for (int x = 0; x < 1000; ++x) {
    std::uint32_t p = window.pixels[300 * 1000 + x];
    if (p != lut[0] && p != lut[15]) ++blended;
    EXPECT_EQ(p >> 24, 0xFFu);
  }
  EXPECT_EQ(blended, 1);
  EXPECT_EQ(window.pixels[300 * 1000 + 10], lut[0]);
  EXPECT_EQ(window.pixels[300 * 1000 + 990], lut[15]);
}

}  // namespace

// Where the screen lies in windows of every shape, and the pointer's mapping onto what is drawn.
#include "platform/sdl/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::fit_picture;
using platform::sdl::PictureFit;

struct FitCase {
  int window_width, window_height;
  int x, y, width, height;
  bool exact;
  int prescale;
};

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, FillsTheWindowKeepingTheAspect) {
  const FitCase& c = GetParam();
  PictureFit fit = fit_picture(c.window_width, c.window_height);
  EXPECT_EQ(fit.x, c.x);
  EXPECT_EQ(fit.y, c.y);
  EXPECT_EQ(fit.width, c.width);
  EXPECT_EQ(fit.height, c.height);
  EXPECT_EQ(fit.exact, c.exact);
  EXPECT_EQ(fit.prescale, c.prescale);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Fit,
    testing::Values(
        // Whole multiples: nearest neighbour alone, borders only where the
        // window's shape asks for them.
        FitCase{640, 400, 0, 0, 640, 400, true, 1}, FitCase{1280, 800, 0, 0, 1280, 800, true, 2},
        FitCase{1280, 1024, 0, 112, 1280, 800, true, 2}, FitCase{1921, 1200, 0, 0, 1920, 1200, true, 3},
        // The laptop's full screen: 1229x768 instead of 640x400 in borders.
        FitCase{1366, 768, 68, 0, 1229, 768, false, 2}, FitCase{1000, 700, 0, 37, 1000, 625, false, 2},
        FitCase{1920, 1080, 96, 0, 1728, 1080, false, 3},
        // Smaller than the screen: one smooth step down.
        FitCase{320, 240, 0, 20, 320, 200, false, 1},
        // Degenerate sizes still give a drawable picture.
        FitCase{0, 0, 0, 0, 1, 1, false, 1}));

TEST(Fit, EveryScreenPixelDrawnAtItsCentreMapsBackToItself) {
  for (auto [w, h] : {std::pair{1366, 768}, {1000, 700}, {1280, 800}, {641, 401}, {1920, 1080}}) {
    PictureFit fit = fit_picture(w, h);
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        int wx = 0, wy = 0, sx = -1, sy = -1;
        platform::sdl::screen_to_window(fit, x, y, wx, wy);
        platform::sdl::window_to_screen(fit, wx, wy, sx, sy);
        ASSERT_EQ(sx, x) << w << "x" << h << " at " << x << "," << y;
        ASSERT_EQ(sy, y) << w << "x" << h << " at " << x << "," << y;
      }
    }
  }
}

TEST(Fit, WindowPixelsMapToTheScreenPixelCoveringTheirCentre) {
  // 1000 wide: 1.5625 window pixels a screen pixel, so screen pixel 1 covers 1.5625-3.125.
  PictureFit fit = fit_picture(1000, 625);
  struct Point {
    int window, screen;
  };
  for (Point p : {Point{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {999, 639}}) {
    int sx = -1, sy = -1;
    platform::sdl::window_to_screen(fit, p.window, 0, sx, sy);
    EXPECT_EQ(sx, p.screen) << "window x " << p.window;
  }
}

TEST(Fit, PointsOffThePictureGoToItsNearestEdge) {
  PictureFit fit = fit_picture(1366, 768);  // 68 pixels of border left and right
  int sx = -1, sy = -1;
  platform::sdl::window_to_screen(fit, 10, -5, sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  platform::sdl::window_to_screen(fit, 1365, 900, sx, sy);
  EXPECT_EQ(sx, 639);
  EXPECT_EQ(sy, 399);
}

}  // namespace

/*
 * Runs short drawing scripts through scenario::run and inspects the screen, exit code and error
 * output they leave. Bevels are compared with a colour model computed here, two button states with
 * golden pictures, and background sizes with worked figures. Opening and closing a panel is judged
 * by comparing whole screens. Rect lists left, right, top, bottom, unlike draw_box, which takes
 * both corners.
 */
#include "widgets/panel.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "support/golden.h"
#include "support/scenario.h"
#include "widgets/images.h"
#include "widgets/label.h"
#include "widgets/screen_changes.h"

namespace {

// The sanitizer's allocator ends the program instead of failing an allocation.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The name __has_feature is tested with defined first, in a separate directive, because a
// preprocessor without it could not parse the call.
constexpr bool under_address_sanitizer = true;
#else
constexpr bool under_address_sanitizer = false;
#endif
#else
constexpr bool under_address_sanitizer = false;
#endif

using scenario::Outcome;
using scenario::Story;
using widgets::Rect;

void open_screen(int colour) {
  scenario::open_screen();
  platform::draw_box({0, 0, 639, 399, colour, platform::box_rectangle, platform::box_filled, colour});
}

// The play screen's brick background with a line across it, so a wrong restore shows.
void busy_background() {
  open_screen(0);
  platform::paint_tiled(151, 101, 32, widgets::brick_tile.data(), 7);
  // The bricks repeat, so a restore shifted by a whole tile could still match them; the slanted
  // line would not.
  platform::draw_box({0, 0, 639, 399, 6, platform::box_line, platform::box_solid, 0});
}

Outcome draw(const std::function<void()>& body) {
  return scenario::run(Story{}, body);
}

// What a panel on r looks like, pixel by pixel: bands 5 wide, lit one in `upper` on the top and
// left, the other in `lower`, split on 45-degree lines that take the lower band's colour.
int expected_colour(const Rect& r, int x, int y, int upper, int lower, int face) {
  // All four edges belong to the panel, so for {100, 300, 50, 120} the face is 105-295 by 55-115.
  if (x >= r.left + 5 && x <= r.right - 5 && y >= r.top + 5 && y <= r.bottom - 5) return face;
  int from_right = r.right - x;
  int from_top = y - r.top;
  int from_left = x - r.left;
  int from_bottom = r.bottom - y;
  // With right edge 300 and top 50, pixel (297, 52) has distances 3 and 2 and is upper, while
  // (298, 52) has 2 and 2, lies on the split and is lower.
  if (from_right < 5 && from_top < 5) return from_right > from_top ? upper : lower;
  if (from_left < 5 && from_bottom < 5) return from_left < from_bottom ? upper : lower;
  return (from_top < 5 || from_left < 5) ? upper : lower;
}

struct StyleCase {
  const char* style;
  int upper;
  int lower;
};

TEST(DrawPanel, BandsMeetOn45DegreeLinesAndOnlyTheRectangleChanges) {
  const Rect r{100, 300, 50, 120};
  // Only the exact string "UP" raises the panel; lower case and the empty string give the pressed
  // colours, as "DOWN" does.
  const std::vector<StyleCase> cases = {{"UP", 7, 8}, {"DOWN", 8, 7}, {"up", 8, 7}, {"", 8, 7}};
  for (const StyleCase& c : cases) {
    Outcome outcome = draw([&r, &c] {
      open_screen(3);
      Rect panel = r;
      widgets::draw_pressed_panel(panel, c.style, 2);
    });
    ASSERT_EQ(outcome.exit_code, 0);
    int wrong = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
        int expected = inside ? expected_colour(r, x, y, c.upper, c.lower, 2) : 3;
        // Each mismatch is counted but only the first five are reported, so a misplaced panel does
        // not flood the log.
        if (outcome.screen.pixel(x, y) != expected && ++wrong <= 5) {
          ADD_FAILURE() << "style \"" << c.style << "\" at (" << x << ", " << y
                        << "): " << outcome.screen.pixel(x, y) << " instead of " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "style \"" << c.style << "\"";
  }
}

TEST(DrawPanel, RaisedAfterPressedLeavesExactlyTheRaisedPanel) {
  Outcome raised = draw([] {
    open_screen(3);
    Rect button{224, 320, 329, 359};
    widgets::draw_panel(button, "UP");
  });
  Outcome pressed_then_raised = draw([] {
    open_screen(3);
    Rect button{224, 320, 329, 359};
    // The pressed face is colour 2, so the raised drawing that follows must repaint the face as
    // well as the bands, or the two screens differ.
    widgets::draw_pressed_panel(button, "DOWN", 2);
    widgets::draw_panel(button, "UP");
  });
  ASSERT_EQ(pressed_then_raised.exit_code, 0);
  EXPECT_EQ(pressed_then_raised.screen.pixels, raised.screen.pixels);
}

TEST(DrawPanel, RaisedAndPressedButtonsLookAsReferenced) {
  Outcome outcome = draw([] {
    busy_background();
    Rect raised{96, 192, 329, 359};
    widgets::draw_panel(raised, "UP");
    widgets::draw_label(15, 22, "はじめる"_sj, 4, 15);
    Rect pressed{224, 320, 329, 359};
    widgets::draw_pressed_panel(pressed, "DOWN", 2);
    widgets::draw_label(30, 22, "もうやめる"_sj, 4, 2);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(golden::matches("raised_panel", outcome.screen.pixels, {88, 321, 112, 46}));
  EXPECT_TRUE(golden::matches("pressed_panel", outcome.screen.pixels, {216, 321, 112, 46}));
}

struct SizeCase {
  Rect r;
  std::size_t bytes;
};

TEST(BackgroundBytes, CoversTheRectangleInWholeBytesOfFourPlanes) {
  // A row of 241 pixels takes 31 bytes a plane, and 31 x 4 x 81 = 10044, plus 4 bytes more.
  // Columns 0-8 are 9 pixels and already need a second byte: 2 x 4 + 4 = 12.
  const std::vector<SizeCase> cases = {
      {{120, 360, 88, 168}, 10048},  // 241 x 81
      {{0, 0, 0, 0}, 8},
      {{0, 7, 0, 0}, 8},
      {{0, 8, 0, 0}, 12},
      // More than 16 bits can count.
      {{0, 639, 0, 399}, 128004},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(widgets::background_bytes(c.r), c.bytes)
        << c.r.left << "-" << c.r.right << " x " << c.r.top << "-" << c.r.bottom;
  }
}

TEST(OpenPanel, ClosingPutsBackEveryPixelUnderTheFrame) {
  Outcome background = draw(busy_background);
  // The dialog frame of the game, and the whole screen.
  for (const Rect& frame : {Rect{120, 360, 88, 234}, Rect{0, 639, 0, 399}}) {
    Outcome closed = draw([frame] {
      busy_background();
      Rect dialog = frame;
      // What is drawn from here on stays inside the frame, since closing is expected to put back
      // the frame's own pixels.
      widgets::open_panel(dialog, "UP");
      Rect option{140, 340, 130, 160};
      widgets::draw_panel(option, "UP");
      widgets::draw_label(20, 8, "どのデータで勝負する？"_sj, 4, 15);
      widgets::close_panel(dialog);
      // A second close finds nothing to put back.
      widgets::close_panel(dialog);
    });
    ASSERT_EQ(closed.exit_code, 0);
    EXPECT_EQ(widgets_test::changed_box(background.screen, closed.screen), widgets_test::Box{})
        << "frame " << frame.left << "-" << frame.right << " x " << frame.top << "-" << frame.bottom;
  }
}

TEST(OpenPanel, WithoutMemoryForTheBackgroundEndsWithTheMessageAndExitCode1) {
  if (under_address_sanitizer) GTEST_SKIP() << "the sanitizer's allocator does not hand back a null pointer";
  Outcome outcome = draw([] {
    open_screen(3);
    // Room for the program as it is, not for the 2 GB background of the largest Rect.
    rlimit limit{};
    // 1 GiB is half of what is needed: 65536 pixels make 8192 bytes a plane row, and 4 planes of
    // 65536 rows make 2 GiB.
    limit.rlim_cur = limit.rlim_max = rlim_t{1} << 30;
    setrlimit(RLIMIT_AS, &limit);
    Rect huge{-32768, 32767, -32768, 32767};
    widgets::open_panel(huge, "UP");
    // Reached only if open_panel returns; it would turn pixel (0, 0) from 3 to 5, which the last
    // check catches.
    platform::draw_box({0, 0, 9, 9, 5, platform::box_rectangle, platform::box_filled, 5});
  });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.error_output, "メモリ不足です。熟語の数を減らして下さい。");
  EXPECT_EQ(outcome.screen.pixel(0, 0), 3) << "nothing drawn after the failure";
}

}  // namespace

/*
 * Drives the mouse pointer and the masked pictures through scripted runs and judges the screen
 * each run leaves, either against a reference picture or pixel by pixel. The Story gives
 * scenario::run the mouse events; the lambda beside it prepares the screen and makes the calls
 * under test; the Outcome hands back the exit code, the final screen and named snapshots. Where
 * one effect has to be isolated, the same lambda runs twice, with and without the calls in
 * question, and the two screens are compared.
 */
#include "mouse/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/mouse_setup.h"
#include "platform/machine/display.h"
#include "support/golden.h"
#include "support/scenario.h"
#include "widgets/images.h"
#include "widgets/masked_image.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// Background of the pointer pictures: two colours, so the outline shows against both.
void striped_background() {
  mouse_test::open_screen(3);
  // Rows 0 to 99 become colour 4 while the rows below keep colour 3, so the colours meet between
  // rows 99 and 100.
  platform::draw_box({0, 0, 639, 99, 4, platform::box_rectangle, platform::box_filled, 4});
}

struct PointerCase {
  const char* golden;
  const unsigned char* shape;
  int hot_x;
};

TEST(Pointer, EachShapeOverAColouredBackgroundLooksAsReferenced) {
  const std::vector<PointerCase> cases = {
      {"arrow_pointer", widgets::arrow_pointer.data(), 0},
      {"hand_pointer", widgets::hand_pointer.data(), 4},
  };
  for (const PointerCase& c : cases) {
    // The tip on the edge between the two colours.
    Outcome outcome = scenario::run(Story{}.move(100, 92), [c] {
      striped_background();
      mouse::open_mouse();
      mouse::set_pointer_shape(c.hot_x, 0, c.shape);
      mouse::show_pointer();
    });
    ASSERT_EQ(outcome.exit_code, 0);
    // The patch covers columns 88 to 119 and rows 84 to 115, which takes in the mouse position
    // (100, 92) and the colour change below it.
    EXPECT_TRUE(golden::matches(c.golden, outcome.screen.pixels, {88, 84, 32, 32}));
  }
}

TEST(Pointer, HidingPutsBackEveryPixelThatShowingCovered) {
  auto draw = [](bool with_pointer) {
    return scenario::run(Story{}.idle().move(300, 95).idle(), [with_pointer] {
      striped_background();
      mouse_test::start_mouse();
      // Leaves only after the shared set-up, so the two runs can differ through the pointer calls
      // alone.
      if (!with_pointer) return;
      mouse::show_pointer();
      std::int16_t left, right, x, y;
      mouse::poll_mouse(left, right, x, y);
      mouse::poll_mouse(left, right, x, y);
      mouse::hide_pointer();
      // A second hide must change nothing: the background has already been put back by the first.
      mouse::hide_pointer();
    });
  };
  Outcome plain = draw(false);
  Outcome shown_and_hidden = draw(true);
  ASSERT_EQ(shown_and_hidden.exit_code, 0);
  EXPECT_EQ(shown_and_hidden.screen.pixels, plain.screen.pixels);
}

// Drawing under a shown pointer without hiding it first: the pointer stays painted over until
// it moves, and then the 17x17 background saved before the drawing comes back.
TEST(Pointer, IsRedrawnOnlyWhenMovedAndPutsBackTheBackgroundSavedBeforeTheDrawing) {
  Outcome outcome = scenario::run(Story{}.idle(2).snapshot("unmoved").move(400, 300), [] {
    mouse_test::open_screen(3);
    mouse_test::start_mouse();  // top-left corner at (140, 350)
    mouse::show_pointer();
    // The box reaches 10 pixels beyond the pointer's area on the left and top and 14 on the right
    // and bottom, so pixels around the saved square are checked too.
    platform::draw_box({130, 340, 170, 380, 5, platform::box_rectangle, platform::box_filled, 5});
    std::int16_t left, right, x, y;
    for (int i = 0; i < 3; ++i) mouse::poll_mouse(left, right, x, y);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  const scenario::Screen& unmoved = outcome.snapshots.at("unmoved");
  for (int y = 340; y <= 380; ++y) {
    for (int x = 130; x <= 170; ++x)
      ASSERT_EQ(unmoved.pixel(x, y), 5) << "redrawn without moving, at " << x << "," << y;
  }
  const scenario::Screen& moved = outcome.screen;
  for (int y = 340; y <= 380; ++y) {
    for (int x = 130; x <= 170; ++x) {
      // The saved square runs 17 pixels each way from its corner: 140 + 16 = 156 and 350 + 16 =
      // 366. Inside it the old colour 3 replaces the box's 5.
      bool saved = x >= 140 && x <= 156 && y >= 350 && y <= 366;
      ASSERT_EQ(moved.pixel(x, y), saved ? 3 : 5) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(moved.pixel(400, 301), 6) << "the nail of the pointer at its new place";
}

TEST(DrawMaskedImage, BothOpponentHalvesOverTheBricksLookAsReferenced) {
  Outcome outcome = scenario::run(Story{}, [] {
    mouse_test::open_screen(0);
    platform::paint_tiled(151, 101, 32, widgets::brick_tile.data(), 7);
    widgets::draw_masked_image(500, 200, widgets::opponent_upper.data());
    widgets::draw_masked_image(500, 280, widgets::opponent_lower.data());
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(golden::matches("opponent_over_bricks", outcome.screen.pixels, {488, 192, 104, 176}));
}

TEST(DrawMaskedImage, ChangesOnlyTheFiguresRowsFrom215To343AndItsOpaqueColumns) {
  auto draw = [](bool with_opponent) {
    return scenario::run(Story{}, [with_opponent] {
      mouse_test::open_screen(0);
      platform::paint_tiled(151, 101, 32, widgets::brick_tile.data(), 7);
      if (!with_opponent) return;
      widgets::draw_masked_image(500, 200, widgets::opponent_upper.data());
      widgets::draw_masked_image(500, 280, widgets::opponent_lower.data());
    });
  };
  Outcome bricks = draw(false);
  Outcome figure = draw(true);
  ASSERT_EQ(figure.exit_code, 0);
  // The limits start outside the screen on the wrong sides, so the first differing pixel sets all
  // four. If nothing differed, first_row would stay 400 and the row checks would fail.
  int first_row = 400;
  int last_row = -1;
  int first_column = 640;
  int last_column = -1;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (figure.screen.pixel(x, y) == bricks.screen.pixel(x, y)) continue;
      first_row = std::min(first_row, y);
      last_row = std::max(last_row, y);
      first_column = std::min(first_column, x);
      last_column = std::max(last_column, x);
    }
  }
  EXPECT_EQ(first_row, 215);
  EXPECT_EQ(last_row, 343);
  // Columns are only bounded, to the 80 from 500 to 579, whereas the rows must match exactly.
  EXPECT_GE(first_column, 500);
  EXPECT_LE(last_column, 579);
}

}  // namespace

/*
 * Opens the mouse under a driver chosen by the Story, gives it a shape, places it, and checks the
 * state this leaves behind. Values passed to scenario::report inside the lambda come back outside
 * as strings through outcome.reported. Where a pointer is needed, the mouse is opened first, then
 * shaped, then placed, since the shape's hot spot enters the reported position.
 */
#include "mouse/mouse_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/mouse_setup.h"
#include "mouse/pointer.h"
#include "platform/machine/detail/machine.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// The range only sticks when the functions of the right family are used: each driver ignores
// the other family's numbers.
TEST(OpenMouse, RecognisesTheDriverAndSetsTheRangeWithItsOwnFunctions) {
  for (platform::MouseDriverKind driver : {platform::microsoft_mouse_driver, platform::nec_mouse_driver}) {
    Outcome outcome = scenario::run(Story{}.driver(driver), [] {
      scenario::report("result", mouse::open_mouse());
      const platform::MouseState& m = platform::machine().mouse;
      scenario::report("kind", mouse::mouse_driver_kind);
      scenario::report("x range", std::to_string(m.x_min) + "-" + std::to_string(m.x_max));
      scenario::report("y range", std::to_string(m.y_min) + "-" + std::to_string(m.y_max));
      scenario::report("position", std::to_string(m.position_x) + "," + std::to_string(m.position_y));
    });
    SCOPED_TRACE(driver == platform::microsoft_mouse_driver ? "Microsoft-style" : "NEC-style");
    EXPECT_EQ(outcome.reported("result"), "0");
    EXPECT_EQ(outcome.reported("kind"), std::to_string(driver));
    // The range holds the pointer's top left corner, not its fingertip: 623 + 16 = 639 and 383 +
    // 16 = 399, the last column and row of the screen, for a pointer 16 pixels square.
    EXPECT_EQ(outcome.reported("x range"), "0-623");
    EXPECT_EQ(outcome.reported("y range"), "0-383");
    EXPECT_EQ(outcome.reported("position"), "0,0");
  }
}

TEST(OpenMouse, WithoutADriverAnswersOneAndInstallsNothing) {
  Outcome outcome = scenario::run(Story{}.driver(platform::no_mouse_driver), [] {
    scenario::report("result", mouse::open_mouse());
    scenario::report("pointer size",
                     std::to_string(mouse::pointer_width) + "x" + std::to_string(mouse::pointer_height));
  });
  EXPECT_EQ(outcome.reported("result"), "1");
  EXPECT_EQ(outcome.reported("pointer size"), "0x0");
}

TEST(SetPointerShape, SpreadsTheMaskOverFourPlanesAndTellsTheDriverTheHotSpot) {
  Outcome outcome = scenario::run(Story{}, [] {
    mouse::open_mouse();
    mouse::set_pointer_shape(4, 0, widgets::hand_pointer.data());
    const unsigned char* shape = widgets::hand_pointer.data();
    int mismatches = 0;
    // The shape holds one mask, 16 rows of 2 bytes behind 4 header bytes; the image repeats each
    // row once per plane. Row 1, plane 2, second byte: image byte 4 + (4 + 2) * 2 + 1 = 17 must
    // equal shape byte 4 + 2 + 1 = 7.
    for (int row = 0; row < 16; ++row) {
      for (int plane = 0; plane < 4; ++plane) {
        for (int i = 0; i < 2; ++i) {
          if (mouse::pointer_mask_image[4 + static_cast<std::size_t>((row * 4 + plane) * 2 + i)] !=
              shape[4 + row * 2 + i])
            ++mismatches;
        }
      }
    }
    // The picture follows the mask in the shape, at 4 + 32 = 36, and already has its four planes
    // (16 * 4 * 2 = 128 bytes), so it is compared straight through.
    for (int i = 0; i < 128; ++i) {
      if (mouse::pointer_picture_image[4 + static_cast<std::size_t>(i)] != shape[36 + i]) ++mismatches;
    }
    const platform::MouseState& m = platform::machine().mouse;
    auto pair = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    scenario::report("pointer size", pair(mouse::pointer_width, mouse::pointer_height));
    scenario::report("hot spot", pair(mouse::pointer_hot_x, mouse::pointer_hot_y));
    scenario::report("driver's hot spot", pair(m.hot_x, m.hot_y));
    scenario::report("image headers", pair(mouse::pointer_mask_image[0], mouse::pointer_picture_image[2]));
    scenario::report("bytes that differ from the shape", mismatches);
  });
  EXPECT_EQ(outcome.reported("pointer size"), "16,16");
  EXPECT_EQ(outcome.reported("hot spot"), "4,0");
  EXPECT_EQ(outcome.reported("driver's hot spot"), "4,0");
  EXPECT_EQ(outcome.reported("image headers"), "16,16");
  EXPECT_EQ(outcome.reported("bytes that differ from the shape"), "0");
}

// start_mouse places the corner at 140,350 and the hot spot adds 4,0, hence 144,350. The two idle
// steps feed the first two polls, the move the third.
TEST(StartUp, PollReportsTheFingertipAt144And350UntilTheMouseMoves) {
  for (platform::MouseDriverKind driver : {platform::microsoft_mouse_driver, platform::nec_mouse_driver}) {
    Outcome outcome = scenario::run(Story{}.driver(driver).idle(2).move(300, 200), [] {
      mouse_test::start_mouse();
      for (int i = 1; i <= 3; ++i) {
        mouse::MousePoll poll = mouse::poll_once();
        scenario::report("poll " + std::to_string(i), std::to_string(poll.x) + "," + std::to_string(poll.y));
      }
    });
    EXPECT_EQ(outcome.reported("poll 1"), "144,350");
    EXPECT_EQ(outcome.reported("poll 2"), "144,350");
    EXPECT_EQ(outcome.reported("poll 3"), "300,200");
  }
}

TEST(SetPointerPosition, RedrawsAShownPointerAtOnce) {
  Outcome outcome = scenario::run(Story{}.idle(2), [] {
    mouse_test::open_screen(3);
    mouse_test::start_mouse();
    mouse::show_pointer();
    // No poll follows, so the pixels below can only be right if this call itself redraws the
    // pointer.
    mouse::set_pointer_position(200, 100);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  // The yellow nail sits at columns 4-5, rows 1-2 of the hand.
  EXPECT_EQ(outcome.screen.pixel(204, 101), 6);
  // The old corner 140,350 plus column 4, row 1 of the hand: the nail was here, and 3 is the
  // colour open_screen(3) filled the screen with.
  EXPECT_EQ(outcome.screen.pixel(144, 351), 3) << "the old place shows the background again";
}

}  // namespace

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

struct DriverCase {
  platform::MouseDriverKind driver;
  std::string expected;  // open_mouse's result, the kind, the range, the position
};

// The range only sticks when the functions of the right family are used: each driver ignores
// the other family's numbers.
TEST(OpenMouse, RecognisesTheDriverAndSetsTheRangeWithItsOwnFunctions) {
  const std::vector<DriverCase> cases = {
      {platform::microsoft_mouse_driver, "0 kind 1 x 0-623 y 0-383 at 0,0"},
      {platform::nec_mouse_driver, "0 kind 0 x 0-623 y 0-383 at 0,0"},
  };
  for (const DriverCase& c : cases) {
    Outcome outcome = scenario::run(Story{}.driver(c.driver), [] {
      int result = mouse::open_mouse();
      const platform::MouseState& m = platform::machine().mouse;
      mouse_test::report("%d kind %d x %d-%d y %d-%d at %d,%d", result, mouse::mouse_driver_kind, m.x_min,
                         m.x_max, m.y_min, m.y_max, m.position_x, m.position_y);
    });
    EXPECT_EQ(outcome.standard_output, c.expected);
  }
}

TEST(OpenMouse, WithoutADriverAnswersOneAndInstallsNothing) {
  Outcome outcome = scenario::run(Story{}.driver(platform::no_mouse_driver), [] {
    int result = mouse::open_mouse();
    mouse_test::report("%d %d %d", result, mouse::pointer_width, mouse::pointer_height);
  });
  EXPECT_EQ(outcome.standard_output, "1 0 0");
}

TEST(SetPointerShape, SpreadsTheMaskOverFourPlanesAndTellsTheDriverTheHotSpot) {
  Outcome outcome = scenario::run(Story{}, [] {
    mouse::open_mouse();
    mouse::set_pointer_shape(4, 0, widgets::hand_pointer.data());
    const unsigned char* shape = widgets::hand_pointer.data();
    int mismatches = 0;
    for (int row = 0; row < 16; ++row) {
      for (int plane = 0; plane < 4; ++plane) {
        for (int i = 0; i < 2; ++i) {
          if (mouse::pointer_mask_image[4 + static_cast<std::size_t>((row * 4 + plane) * 2 + i)] !=
              shape[4 + row * 2 + i])
            ++mismatches;
        }
      }
    }
    for (int i = 0; i < 128; ++i) {
      if (mouse::pointer_picture_image[4 + static_cast<std::size_t>(i)] != shape[36 + i]) ++mismatches;
    }
    const platform::MouseState& m = platform::machine().mouse;
    mouse_test::report("%dx%d hot %d,%d driver hot %d,%d header %d,%d mismatches %d", mouse::pointer_width,
                       mouse::pointer_height, mouse::pointer_hot_x, mouse::pointer_hot_y, m.hot_x, m.hot_y,
                       mouse::pointer_mask_image[0], mouse::pointer_picture_image[2], mismatches);
  });
  EXPECT_EQ(outcome.standard_output, "16x16 hot 4,0 driver hot 4,0 header 16,16 mismatches 0");
}

TEST(StartUp, PollReportsTheFingertipAt144And350UntilTheMouseMoves) {
  for (platform::MouseDriverKind driver : {platform::microsoft_mouse_driver, platform::nec_mouse_driver}) {
    Outcome outcome = scenario::run(Story{}.driver(driver).idle(2).move(300, 200), [] {
      mouse_test::start_mouse();
      for (int i = 0; i < 3; ++i) {
        std::int16_t left, right, x, y;
        mouse::poll_mouse(left, right, x, y);
        mouse_test::report("%d,%d ", x, y);
      }
    });
    EXPECT_EQ(outcome.standard_output, "144,350 144,350 300,200 ");
  }
}

TEST(SetPointerPosition, RedrawsAShownPointerAtOnce) {
  Outcome outcome = scenario::run(Story{}.idle(2), [] {
    mouse_test::open_screen(3);
    mouse_test::start_mouse();
    mouse::show_pointer();
    mouse::set_pointer_position(200, 100);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  // The yellow nail sits at columns 4-5, rows 1-2 of the hand.
  EXPECT_EQ(outcome.screen.pixel(204, 101), 6);
  EXPECT_EQ(outcome.screen.pixel(144, 351), 3) << "the old place shows the background again";
}

}  // namespace

#pragma once
// What the mouse tests share: a fresh screen, and the mouse set up as at start-up.

#include "mouse/mouse_driver.h"
#include "platform/machine/display.h"
#include "support/scenario.h"
#include "widgets/images.h"

namespace mouse_test {

inline void open_screen(int colour) {
  scenario::open_screen();
  platform::draw_box({0, 0, 639, 399, colour, platform::box_rectangle, platform::box_filled, colour});
}

// As the game starts: the driver found, the hand pointer installed and placed on はじめる.
inline void start_mouse() {
  mouse::open_mouse();
  mouse::set_pointer_shape(4, 0, widgets::hand_pointer.data());
  mouse::set_pointer_position(140, 350);
}

}  // namespace mouse_test

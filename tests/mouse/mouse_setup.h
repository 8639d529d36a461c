#pragma once
// What the mouse tests share: a fresh screen, the mouse set up as at start-up, and a way for the
// scenario's child to hand its findings back (one line on standard output).
#include <cstdarg>
#include <cstdio>

#include "mouse/mouse_driver.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "support/scenario.h"
#include "widgets/images.h"

namespace mouse_test {

inline void open_screen(int colour) {
  scenario::open_screen();
  platform::draw_box(0, 0, 639, 399, colour, platform::box_rectangle, platform::box_filled, colour, 0, 0);
}

// As the game starts: the driver found, the hand pointer installed and placed on はじめる.
inline void start_mouse() {
  mouse::open_mouse();
  mouse::set_pointer_shape(4, 0, widgets::hand_pointer.data());
  mouse::set_pointer_position(140, 350);
}

[[gnu::format(printf, 1, 2)]] inline void report(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
}

}  // namespace mouse_test

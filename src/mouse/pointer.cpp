#include "mouse/pointer.h"

#include <array>
#include <cstddef>

#include "mouse/keyboard.h"
#include "mouse/mouse_driver.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/machine/mouse_interrupt.h"

namespace mouse {

std::int16_t pointer_shown = 0;

namespace {

// Where the pointer was last drawn: its top-left corner, without the hot spot.
std::int16_t pointer_x = 0;
std::int16_t pointer_y = 0;
// The screen under the drawn pointer: one column and one row more than the sprite.
std::array<unsigned char, pointer_image_bytes> pointer_save_image = {};
// 1 once a poll has seen the button up; a press is reported only after that, and only once.
std::int16_t left_released = 0;
std::int16_t right_released = 0;
// True while follow_pointer shows a pointer that the game had hidden.
bool shown_for_a_wait = false;

platform::MouseRegisters read_driver() {
  platform::MouseRegisters registers;
  registers.ax = platform::mouse_read;
  platform::mouse_interrupt(registers);
  return registers;
}

void draw_pointer_at(int x, int y) {
  platform::get_image(x, y, x + pointer_width, y + pointer_height, pointer_save_image.data());
  platform::put_image(x, y, pointer_mask_image.data(), platform::put_and);
  platform::put_image(x, y, pointer_picture_image.data(), platform::put_or);
}

void put_background_back() {
  platform::put_image(pointer_x, pointer_y, pointer_save_image.data(), platform::put_copy);
}

// The press filter: the button's first down state after an up one is a press, reported once.
std::int16_t filter_press(std::int16_t down, std::int16_t& released) {
  if (down != 0) {
    if (released == 1) {
      released = 0;
      return down;
    }
    return 0;
  }
  released = 1;
  return 0;
}

}  // namespace

void show_pointer() {
  pointer_shown = 0;
  redraw_pointer();
}

void hide_pointer() {
  if (pointer_shown == 1) put_background_back();
  pointer_shown = 0;
}

void redraw_pointer() {
  if (pointer_shown == 1) {
    put_background_back();
  } else {
    pointer_shown = 1;
  }
  platform::MouseRegisters registers = read_driver();
  pointer_x = static_cast<std::int16_t>(registers.cx);
  pointer_y = static_cast<std::int16_t>(registers.dx);
  draw_pointer_at(pointer_x, pointer_y);
}

void poll_mouse(std::int16_t& left, std::int16_t& right, std::int16_t& x, std::int16_t& y) {
  platform::MouseRegisters registers = read_driver();
  x = static_cast<std::int16_t>(registers.cx);
  y = static_cast<std::int16_t>(registers.dx);
  if (mouse_driver_kind == platform::microsoft_mouse_driver) {
    left = static_cast<std::int16_t>(registers.bx & 1);
    right = static_cast<std::int16_t>((registers.bx >> 1) & 1);
  } else {
    // NEC's driver answers 0 (up) or -1 (down) for each button.
    left = static_cast<std::int16_t>(-static_cast<std::int16_t>(registers.ax));
    right = static_cast<std::int16_t>(-static_cast<std::int16_t>(registers.bx));
  }
  left = filter_press(left, left_released);
  right = filter_press(right, right_released);
  if (pointer_shown == 1 && (x != pointer_x || y != pointer_y)) {
    put_background_back();
    pointer_x = x;
    pointer_y = y;
    draw_pointer_at(pointer_x, pointer_y);
  }
  x = static_cast<std::int16_t>(x + pointer_hot_x);
  y = static_cast<std::int16_t>(y + pointer_hot_y);
}

void follow_pointer(bool waiting) {
  if (!waiting) {
    if (shown_for_a_wait) hide_pointer();
    shown_for_a_wait = false;
    return;
  }
  if (pointer_shown != 1) {
    // Nothing is drawn while the game waits, so the background saved now is put back at the end.
    shown_for_a_wait = true;
    show_pointer();
    return;
  }
  platform::MouseRegisters registers = read_driver();
  if (registers.cx == static_cast<std::uint16_t>(pointer_x) &&
      registers.dx == static_cast<std::uint16_t>(pointer_y))
    return;
  put_background_back();
  pointer_x = static_cast<std::int16_t>(registers.cx);
  pointer_y = static_cast<std::int16_t>(registers.dx);
  draw_pointer_at(pointer_x, pointer_y);
}

MousePoll poll_once() {
  MousePoll poll;
  poll_mouse(poll.left, poll.right, poll.x, poll.y);
  return poll;
}

void wait_click() {
  for (MousePoll poll = poll_once(); poll.left + poll.right == 0; poll = poll_once()) {
  }
  flush_keyboard();
}

}  // namespace mouse

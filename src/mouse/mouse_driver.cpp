#include "mouse/mouse_driver.h"

#include <cstring>

#include "mouse/pointer.h"
#include "platform/machine/display.h"
#include "platform/machine/mouse_interrupt.h"
#include "widgets/images.h"

namespace mouse {

std::int16_t mouse_driver_kind = 0;
std::int16_t pointer_width = 0, pointer_height = 0;
std::int16_t pointer_hot_x = 0, pointer_hot_y = 0;
std::array<unsigned char, pointer_image_bytes> pointer_mask_image = {};
std::array<unsigned char, pointer_image_bytes> pointer_picture_image = {};

namespace {

// The pointer's saved background is one column and one row larger than a 16x16 pointer; the
// range keeps that 17x17 rectangle on the screen.
constexpr int saved_pointer_size = 17;

void call_driver(platform::MouseFunction function, int bx, int cx, int dx) {
  platform::MouseRegisters registers;
  registers.ax = function;
  registers.bx = static_cast<std::uint16_t>(bx);
  registers.cx = static_cast<std::uint16_t>(cx);
  registers.dx = static_cast<std::uint16_t>(dx);
  platform::mouse_interrupt(registers);
}

}  // namespace

int open_mouse() {
  if (reset_mouse() == 1) return 1;
  set_default_pointer_shape();
  set_pointer_position(0, 0);
  // (623, 383): the 17x17 rectangle saved under the pointer stays on the screen.
  set_pointer_range(0, 0, platform::screen_width - saved_pointer_size,
                    platform::screen_height - saved_pointer_size);
  return 0;
}

int reset_mouse() {
  platform::MouseRegisters registers;
  registers.ax = platform::mouse_reset;
  platform::mouse_interrupt(registers);
  if (registers.ax == 0) return 1;
  mouse_driver_kind = registers.bx == platform::microsoft_reset_bx ? platform::microsoft_mouse_driver
                                                                   : platform::nec_mouse_driver;
  return 0;
}

void set_pointer_position(int x, int y) {
  call_driver(platform::mouse_set_position, 0, x, y);
  if (pointer_shown == 1) redraw_pointer();
}

void set_pointer_range(int x_min, int y_min, int x_max, int y_max) {
  bool microsoft = mouse_driver_kind == platform::microsoft_mouse_driver;
  call_driver(microsoft ? platform::microsoft_x_range : platform::nec_x_range, 0, x_min, x_max);
  call_driver(microsoft ? platform::microsoft_y_range : platform::nec_y_range, 0, y_min, y_max);
}

void set_pointer_shape(int hot_x, int hot_y, const unsigned char* shape) {
  std::memcpy(pointer_mask_image.data(), shape, 4);
  std::memcpy(pointer_picture_image.data(), shape, 4);
  pointer_width = static_cast<std::int16_t>(shape[0] | shape[1] << 8);
  pointer_height = static_cast<std::int16_t>(shape[2] | shape[3] << 8);
  std::size_t b = static_cast<std::size_t>(pointer_width + 7) / 8;
  std::size_t rows = static_cast<std::size_t>(pointer_height);
  const unsigned char* mask = shape + 4;
  // The one mask plane goes into all four planes: colour 15 where the screen shows through.
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t plane = 0; plane < 4; ++plane) {
      std::memcpy(pointer_mask_image.data() + 4 + (row * 4 + plane) * b, mask + row * b, b);
    }
  }
  std::memcpy(pointer_picture_image.data() + 4, mask + rows * b, rows * b * 4);
  pointer_hot_x = static_cast<std::int16_t>(hot_x);
  pointer_hot_y = static_cast<std::int16_t>(hot_y);
  // The driver's own cursor is never switched on; the pattern only keeps function 9 complete.
  platform::MouseRegisters registers;
  registers.ax = platform::mouse_define_cursor;
  registers.bx = static_cast<std::uint16_t>(hot_x);
  registers.cx = static_cast<std::uint16_t>(hot_y);
  registers.es_dx = pointer_mask_image.data();
  platform::mouse_interrupt(registers);
}

void set_default_pointer_shape() {
  set_pointer_shape(0, 0, widgets::arrow_pointer.data());
}

}  // namespace mouse

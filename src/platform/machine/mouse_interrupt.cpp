#include <algorithm>

#include "platform/detail/host.h"
#include "platform/machine/detail/host_wait.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/mouse_interrupt.h"

namespace platform {
namespace {

// The driver's position is the pointer's top-left corner: the host pointer's tip less the hot
// spot, so that the drawn pointer's tip sits where the player's mouse points.
void update_position(MouseState& mouse) {
  mouse.position_x = std::clamp(mouse.host_x - mouse.hot_x, mouse.x_min, mouse.x_max);
  mouse.position_y = std::clamp(mouse.host_y - mouse.hot_y, mouse.y_min, mouse.y_max);
}

// The range functions, CX to DX in either order. Each kind of driver answers only its own pair:
// 7 and 8 for a Microsoft-style driver, 16 and 17 for an NEC-style one.
void set_range(MouseState& mouse, const MouseRegisters& r) {
  bool microsoft_function = r.ax == microsoft_x_range || r.ax == microsoft_y_range;
  if (microsoft_function != (mouse.kind == microsoft_mouse_driver)) return;
  bool horizontal = r.ax == microsoft_x_range || r.ax == nec_x_range;
  int a = static_cast<std::int16_t>(r.cx);
  int b = static_cast<std::int16_t>(r.dx);
  (horizontal ? mouse.x_min : mouse.y_min) = std::min(a, b);
  (horizontal ? mouse.x_max : mouse.y_max) = std::max(a, b);
}

// Function 0: the host says which driver answers; the range and hot spot start afresh.
void reset(MouseState& mouse, MouseRegisters& r) {
  mouse.kind = host::mouse_driver_kind();
  if (mouse.kind == no_mouse_driver) {
    r.ax = 0;
    return;
  }
  mouse.x_min = 0;
  mouse.x_max = screen_width - 1;
  mouse.y_min = 0;
  mouse.y_max = screen_height - 1;
  mouse.hot_x = 0;
  mouse.hot_y = 0;
  r.ax = 0xFFFF;
  r.bx = mouse.kind == microsoft_mouse_driver ? microsoft_reset_bx : 0;
}

void read_position_and_buttons(MouseRegisters& r) {
  Machine& m = machine();
  MouseState& mouse = m.mouse;
  // A read that would see nothing new waits for the host's next event, so polling loops sleep;
  // but not after a pass that drew: a loop polls first and draws after, so the pass that follows
  // a change must run before the picture is complete.
  // Inside a busy pass the wait for another program has served the host already, and a press is
  // kept for the game's next poll.
  const bool busy = in_busy_pass();
  if (!busy) {
    bool idle_pass = m.input_changes == mouse.seen_changes && m.screen_changes == mouse.seen_screen;
    service_host(host::Waiting::mouse, idle_pass);
    mouse.seen_changes = m.input_changes;
    mouse.seen_screen = m.screen_changes;
  }
  update_position(mouse);
  int buttons = busy ? mouse.buttons : mouse.buttons | mouse.pressed_latch;
  if (!busy) mouse.pressed_latch = 0;
  r.cx = static_cast<std::uint16_t>(mouse.position_x);
  r.dx = static_cast<std::uint16_t>(mouse.position_y);
  if (mouse.kind == microsoft_mouse_driver) {
    r.bx = static_cast<std::uint16_t>(buttons & 3);
  } else {
    r.ax = (buttons & 1) ? 0xFFFF : 0;
    r.bx = (buttons & 2) ? 0xFFFF : 0;
  }
}

}  // namespace

void mouse_interrupt(MouseRegisters& r) {
  MouseState& mouse = machine().mouse;
  if (r.ax == mouse_reset) {
    reset(mouse, r);
    return;
  }
  if (mouse.kind == no_mouse_driver) return;
  switch (r.ax) {
    case mouse_read:
      read_position_and_buttons(r);
      break;
    case mouse_set_position:
      mouse.host_x = static_cast<std::int16_t>(r.cx) + mouse.hot_x;
      mouse.host_y = static_cast<std::int16_t>(r.dx) + mouse.hot_y;
      update_position(mouse);
      host::warp_pointer(mouse.host_x, mouse.host_y);
      break;
    case microsoft_x_range:
    case microsoft_y_range:
    case nec_x_range:
    case nec_y_range:
      set_range(mouse, r);
      break;
    case mouse_define_cursor:
      mouse.hot_x = static_cast<std::int16_t>(r.bx);
      mouse.hot_y = static_cast<std::int16_t>(r.cx);
      break;
    default:
      break;
  }
}

}  // namespace platform

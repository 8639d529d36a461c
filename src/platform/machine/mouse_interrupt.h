#pragma once
// The resident mouse driver's software interrupt 33h: function number in AX, arguments in BX, CX,
// DX (and ES:DX for pointers); results in the same registers. It answers as a Microsoft-style
// driver (BX = 2 at reset) in the window; the headless backend can also be an NEC-style driver or
// no driver at all.
#include <cstdint>

namespace platform {

// The driver that answers, as function 0 tells them apart: a Microsoft-style driver answers BX = 2.
enum MouseDriverKind : int {
  no_mouse_driver = -1,
  nec_mouse_driver = 0,
  microsoft_mouse_driver = 1,
};

// BX after function 0 that marks a Microsoft-style driver (its button count).
inline constexpr std::uint16_t microsoft_reset_bx = 2;

// The driver functions the game calls, in AX.
enum MouseFunction : std::uint16_t {
  mouse_reset = 0,
  mouse_read = 3,           // position in CX, DX and the buttons
  mouse_set_position = 4,   // CX, DX
  microsoft_x_range = 7,    // CX to DX; NEC-style drivers use 16
  microsoft_y_range = 8,    // CX to DX; NEC-style drivers use 17
  mouse_define_cursor = 9,  // BX, CX = hot spot, ES:DX = pattern
  nec_x_range = 16,
  nec_y_range = 17,
};

struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;  // in: the function and its arguments; out: results
  const void* es_dx = nullptr;                   // far pointer argument (function 9's cursor pattern)
};

// Issues one driver function; function 0 answers AX = 0 when there is no driver. Function 3
// waits briefly for the host when nothing has changed, so polling loops do not burn a core; a
// button pressed at any time since the previous read reads as down.
void mouse_interrupt(MouseRegisters& registers);

}  // namespace platform

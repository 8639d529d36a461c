#pragma once
// The resident mouse driver's software interrupt 33h: function number in AX, arguments in BX, CX,
// DX (and ES:DX for pointers); results in the same registers. It answers as a Microsoft-style
// driver (BX = 2 at reset) in the window; the headless backend can also be an NEC-style driver or
// no driver at all.
#include <cstdint>

namespace platform {

struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  const void* es_dx = nullptr;  // far pointer argument (function 9's cursor pattern)
};

// Functions: 0 reset (AX = 0 when there is no driver), 3 position (CX, DX) and buttons, 4 set
// position, 7/8 (Microsoft) or 16/17 (NEC) horizontal/vertical range, 9 define graphics cursor
// (BX, CX = hot spot). Function 3 sleeps until the host's next event when nothing has changed, so
// polling loops cost nothing while the player does nothing (see platform/dos/clock.h for what
// a loop that counted its passes reads instead); a button pressed at any time since the previous
// read reads as down.
void mouse_interrupt(MouseRegisters& registers);

}  // namespace platform

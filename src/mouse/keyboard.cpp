/*
 * Drains pending keyboard input.
 */
#include "mouse/keyboard.h"

#include "platform/machine/line_input.h"

namespace mouse {

void flush_keyboard() {
  // The call itself consumes input, so the body stays empty.
  while (platform::dos_console_input() != 0) {
  }
}

}  // namespace mouse

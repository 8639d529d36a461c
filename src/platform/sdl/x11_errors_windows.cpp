#include "platform/sdl/x11_errors.h"

namespace platform::sdl {

// Windows has no X server, and SDL wakes its wait there without a window's message.
void ignore_wakeups_to_gone_windows() {}

}  // namespace platform::sdl

/*
 * Scales milliseconds to sixtieths, rounding down: 17 ms give 1.
 */
#include "platform/dos/clock.h"

#include "platform/detail/host.h"

namespace platform {

std::uint64_t sixtieths_elapsed() {
  return host::ticks_ms() * 60 / 1000;
}

}  // namespace platform

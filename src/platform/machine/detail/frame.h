#pragma once
// The picture a monitor would show, composed from the emulated machine for the hosts to present.
#include <cstdint>

namespace platform {

// Called by a host whenever it presents or snapshots the screen: fills out with 640x400 palette
// numbers, the graphics with the text screen over it, the cursor and the pre-edit text.
// cursor_phase_on says whether the blinking cursor is lit in this frame.
void compose_frame(std::uint8_t* out, bool cursor_phase_on);

}  // namespace platform

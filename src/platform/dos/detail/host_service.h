#pragma once
// The one place where the platform waits for the host: presents a changed screen, takes the
// host's input into the machine, and hands a quit request to the shell's handler.
#include "platform/detail/host.h"

namespace platform {

// Called by every wait of the game (a mouse read, a key wanted, a keyboard flush). timeout_ms is
// how long it may sleep when the host has nothing pending.
void service_host(host::Waiting waiting, int timeout_ms);

// Whether the blinking text cursor is lit now.
bool cursor_phase_on();

}  // namespace platform

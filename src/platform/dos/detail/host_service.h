#pragma once
// The one place where the platform waits for the host: presents a changed screen, takes the
// host's input into the machine, and hands a quit request to the shell's handler.
#include "platform/detail/host.h"

namespace platform {

// Called by every wait of the game (a mouse read, a key wanted, a keyboard flush). With block it
// sleeps, when the host has nothing pending, until the next host event, or until the next blink
// while the text cursor is shown, or until a changed screen is due to be presented; without, it
// only takes what is pending.
void service_host(host::Waiting waiting, bool block);

// Whether the blinking text cursor is lit now.
bool cursor_phase_on();

}  // namespace platform

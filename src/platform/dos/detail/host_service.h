#pragma once
// The one place where the platform waits for the host: presents a changed screen, takes the
// host's input into the machine, and hands a quit request to the shell's handler.
#include "platform/detail/host.h"

namespace platform {

// Called by every wait of the game (a mouse read, a key wanted, a keyboard flush). Presents a
// changed screen at most once a frame: a mouse read or a key wait whose change is not yet due
// sleeps until it is (or until an event). With block it sleeps, when the host has nothing
// pending, until the next host event, or the next blink while the text cursor is shown; without,
// it takes only what is pending.
void service_host(host::Waiting waiting, bool block);

// Whether the blinking text cursor is lit now.
bool cursor_phase_on();

}  // namespace platform

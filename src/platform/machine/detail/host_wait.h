#pragma once
// The one place where the platform waits for the host: presents a changed screen, takes the
// host's input into the machine, and hands a quit request to the program's answer. It sits with
// the frame (frame.h tells the whole path), below the operating system's room, which sets the
// answer.
#include "platform/detail/host.h"

namespace platform {

// Called by every wait of the game (a mouse read, a key wanted, a keyboard flush). Presents a
// changed screen at most once a frame: a mouse read or a key wait whose change is not yet due
// sleeps until it is (or until an event). With block it sleeps, when the host has nothing
// pending, until the next host event, or the next blink while the text cursor is shown; without,
// it takes only what is pending. A quit request found here goes to the answer, once.
void service_host(host::Waiting waiting, bool block);

// Whether the blinking text cursor is lit now.
bool cursor_phase_on();

// What a wait does with a quit request (the player closed the window, a quit signal): the
// program's answer, which ends the program. Set once at start-up by set_quit_handler
// (dos/program.h); a request that comes before stays pending until then.
using QuitAnswer = void (*)();
void set_quit_answer(QuitAnswer answer);

// A quit signal came: the next wait turns it into a quit request. Called from the operating
// system's signal handler, so it only sets a flag.
void note_quit_signal();

}  // namespace platform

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

// One pass, about busy_pass_ms, of a wait for another program (a dictionary's lock held by
// another window): presents a changed screen, takes the host's input, lets the game's busy handler
// draw its pointer on the mouse, and hands a quit request to the answer as every wait does. With
// ended, only the handler's end of the wait. False while the answer runs: the program is ending,
// and such a wait should end soon. The file service's lock wait pass in the game (set by
// set_busy_handler, dos/program.h).
bool serve_busy_pass(bool ended);
inline constexpr int busy_pass_ms = 10;

// The game's part of a busy pass (waiting true; false once at the end of the wait); and whether
// one runs now, in which a mouse read only reads: it neither waits nor takes a press that the
// game's next poll is to see.
void set_busy_pass_handler(void (*handler)(bool waiting));
bool in_busy_pass();

// Whether the blinking text cursor is lit now.
bool cursor_phase_on();

// What a wait does with a quit request (the player closed the window, a quit signal): the
// program's answer, which ends the program. Set once at start-up by set_quit_handler
// (dos/program.h); a request that comes before stays pending until then.
using QuitAnswer = void (*)();
void set_quit_answer(QuitAnswer answer);

// A quit request that cannot wait for the end of the pass: answered at once, by a host that is
// inside its poll of a wait (Windows ends the session as soon as the window has answered its
// message). Returns only when the answer runs already or is not set yet; the request stays.
void answer_quit_now();

// A quit signal came: the next wait turns it into a quit request. Called from the operating
// system's signal handler, so it only sets a flag.
void note_quit_signal();

}  // namespace platform

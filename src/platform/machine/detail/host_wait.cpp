#include "platform/machine/detail/host_wait.h"

#include <algorithm>
#include <csignal>
#include <cstdint>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace platform {
namespace {

// The program's answer to a quit request; set once at start-up.
QuitAnswer quit_answer = nullptr;
// True while the answer runs, so that its own waits cannot start it again.
bool quitting = false;
// The game's part of a busy pass, and whether it runs now.
void (*busy_handler)(bool waiting) = nullptr;
bool busy_pass_running = false;
// Set by a quit signal; the next wait turns it into a quit request, outside the signal handler.
volatile std::sig_atomic_t quit_signalled = 0;
// What the host showed last, so that an unchanged screen is not presented again: the first change
// filter of the frame pipeline (machine/detail/frame.h).
std::uint64_t presented_changes = ~std::uint64_t{0};
bool presented_cursor_phase = false;
std::uint64_t last_present_ms = 0;
// Whether a change waits to be presented, and since when.
bool change_waiting = false;
std::uint64_t change_since_ms = 0;

// One frame of a 60 Hz display.
constexpr std::uint64_t frame_ms = 16;
// Half the cursor's blink: lit for one, dark for the next.
constexpr std::uint64_t blink_ms = 500;

// The shorter of two waits, where a negative one waits for ever.
int sooner(int a, int b) {
  if (a < 0) return b;
  return b < 0 ? a : std::min(a, b);
}

void present(std::uint64_t now, bool phase) {
  host::present();
  presented_changes = machine().screen_changes;
  presented_cursor_phase = phase;
  last_present_ms = now;
  change_waiting = false;
}

}  // namespace

void show_screen_now() {
  if (machine().graphics_mode && machine().screen_changes != presented_changes)
    present(host::ticks_ms(), cursor_phase_on());
}

bool cursor_phase_on() {
  return (host::ticks_ms() / blink_ms) % 2 == 0;
}

void service_host(host::Waiting waiting, bool block) {
  Machine& m = machine();
  int timeout_ms = block ? host::until_event : 0;
  if (m.graphics_mode) {
    bool phase = cursor_phase_on();
    bool changed = m.screen_changes != presented_changes || (m.cursor_on && phase != presented_cursor_phase);
    std::uint64_t now = host::ticks_ms();
    if (changed && !change_waiting) change_since_ms = now;
    change_waiting = changed;
    // A pass that drew is mostly followed by one that draws more (a loop polls first and draws
    // after): the picture is shown once the game is about to sleep, or when a change has waited
    // a whole frame; and never more often than once a frame.
    bool settled = block || now - change_since_ms >= frame_ms;
    if (changed && settled && now - last_present_ms >= frame_ms) {
      present(now, phase);
    } else if (changed && settled && waiting != host::Waiting::nothing) {
      // A frame is due soon: wait for it (or for an event before it).
      timeout_ms = static_cast<int>(frame_ms - (now - last_present_ms));
    }
    // The only thing that changes the picture without an event is the cursor's blink.
    if (block && m.cursor_on) timeout_ms = sooner(timeout_ms, static_cast<int>(blink_ms - now % blink_ms));
  }
  // A wait for another program looks at it again soon, whatever comes.
  if (waiting == host::Waiting::busy) timeout_ms = sooner(timeout_ms, busy_pass_ms);
  host::poll(waiting, timeout_ms);
  if (quit_signalled) m.quit_requested = true;
  if (m.quit_requested) answer_quit_now();
}

void answer_quit_now() {
  machine().quit_requested = true;
  if (quitting || quit_answer == nullptr) return;
  quitting = true;
  quit_answer();
}

bool serve_busy_pass(bool ended) {
  if (!ended) service_host(host::Waiting::busy, true);
  if (busy_handler != nullptr) {
    busy_pass_running = true;
    busy_handler(!ended);
    busy_pass_running = false;
  }
  return !quitting;
}

void set_busy_pass_handler(void (*handler)(bool waiting)) {
  busy_handler = handler;
}

bool in_busy_pass() {
  return busy_pass_running;
}

void set_quit_answer(QuitAnswer answer) {
  quit_answer = answer;
}

void note_quit_signal() {
  quit_signalled = 1;
}

}  // namespace platform

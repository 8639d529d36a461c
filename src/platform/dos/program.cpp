#include "platform/dos/program.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/detail/host.h"
#include "platform/dos/detail/host_service.h"
#include "platform/dos/detail/quit_requests.h"
#include "platform/machine/console.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/text/detail/format.h"

namespace platform {
namespace {

// The shell's answer to a closed window; set once at start-up.
QuitHandler quit_handler = nullptr;
// True while the handler runs, so that its own waits cannot start it again.
bool quitting = false;
// Set by the system's quit request; the next wait turns it into the shell's quit, outside the
// signal handler (or the console's thread) that set it. Lock-free, so a signal handler may set it.
std::atomic<bool> quit_signalled = false;
static_assert(std::atomic<bool>::is_always_lock_free);
// What the host showed last, so that an unchanged screen is not presented again: the first change
// filter of the frame pipeline (machine/detail/frame.h).
std::uint64_t presented_changes = ~std::uint64_t{0};
bool presented_cursor_phase = false;
std::uint32_t last_present_ms = 0;
// Whether a change waits to be presented, and since when.
bool change_waiting = false;
std::uint32_t change_since_ms = 0;

// One frame of a 60 Hz display.
constexpr std::uint32_t frame_ms = 16;
// Half the cursor's blink: lit for one, dark for the next.
constexpr std::uint32_t blink_ms = 500;

// The shorter of two waits, where a negative one waits for ever.
int sooner(int a, int b) {
  if (a < 0) return b;
  return b < 0 ? a : std::min(a, b);
}

}  // namespace

bool cursor_phase_on() {
  return (host::ticks_ms() / blink_ms) % 2 == 0;
}

void service_host(host::Waiting waiting, bool block) {
  Machine& m = machine();
  int timeout_ms = block ? host::until_event : 0;
  if (m.graphics_mode) {
    bool phase = cursor_phase_on();
    bool changed = m.screen_changes != presented_changes || (m.cursor_on && phase != presented_cursor_phase);
    std::uint32_t now = host::ticks_ms();
    if (changed && !change_waiting) change_since_ms = now;
    change_waiting = changed;
    // A pass that drew is mostly followed by one that draws more (a loop polls first and draws
    // after): the picture is shown once the game is about to sleep, or when a change has waited
    // a whole frame; and never more often than once a frame.
    bool settled = block || now - change_since_ms >= frame_ms;
    if (changed && settled && now - last_present_ms >= frame_ms) {
      host::present();
      presented_changes = m.screen_changes;
      presented_cursor_phase = phase;
      last_present_ms = now;
      change_waiting = false;
    } else if (changed && settled && waiting != host::Waiting::nothing) {
      // A frame is due soon: wait for it (or for an event before it).
      timeout_ms = static_cast<int>(frame_ms - (now - last_present_ms));
    }
    // The only thing that changes the picture without an event is the cursor's blink.
    if (block && m.cursor_on) timeout_ms = sooner(timeout_ms, static_cast<int>(blink_ms - now % blink_ms));
  }
  host::poll(waiting, timeout_ms);
  if (quit_signalled) m.quit_requested = true;
  if (m.quit_requested && !quitting) {
    quitting = true;
    if (quit_handler) quit_handler();
    exit_program(0);
  }
}

void note_quit_request() {
  quit_signalled = true;
}

void quit_before_answering() {
  if (quitting) return;
  quitting = true;
  if (quit_handler) quit_handler();
  exit_program(0);
}

void set_quit_handler(QuitHandler handler) {
  quit_handler = handler;
  watch_quit_requests();
}

void fatal(FatalEnding ending, int exit_code, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string message = format_text(format, arguments);
  va_end(arguments);
  if (ending == FatalEnding::console) {
    print_dos_message(message.c_str());
  } else {
    print_error(message.c_str());
  }
  if (ending == FatalEnding::standard_error_then_text_mode) set_graphics_mode(default_screen_mode);
  exit_program(exit_code);
}

void exit_program(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  host::on_exit(code);
  std::exit(code);
}

}  // namespace platform

#include "platform/dos/program.h"

#include <signal.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/detail/host.h"
#include "platform/dos/detail/host_service.h"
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
// Set by a quit signal; the next wait turns it into a quit request, outside the signal handler.
volatile std::sig_atomic_t quit_signalled = 0;
// What the host showed last, so that an unchanged screen is not presented again: the first change
// filter of the frame pipeline (machine/detail/frame.h).
std::uint64_t presented_changes = ~std::uint64_t{0};
bool presented_cursor_phase = false;
std::uint32_t last_present_ms = 0;

// One frame of a 60 Hz display.
constexpr std::uint32_t frame_ms = 16;

extern "C" void on_quit_signal(int) {
  quit_signalled = 1;
}

}  // namespace

bool cursor_phase_on() {
  return (host::ticks_ms() / 500) % 2 == 0;
}

void service_host(host::Waiting waiting, int timeout_ms) {
  Machine& m = machine();
  if (m.graphics_mode) {
    bool phase = cursor_phase_on();
    bool changed = m.screen_changes != presented_changes || (m.cursor_on && phase != presented_cursor_phase);
    std::uint32_t now = host::ticks_ms();
    if (changed && now - last_present_ms >= frame_ms) {
      host::present();
      presented_changes = m.screen_changes;
      presented_cursor_phase = phase;
      last_present_ms = now;
    } else if (changed && timeout_ms > 0) {
      // A frame is due soon: wake for it instead of sleeping a whole frame.
      timeout_ms = static_cast<int>(frame_ms - (now - last_present_ms));
    }
  }
  host::poll(waiting, timeout_ms);
  if (quit_signalled) m.quit_requested = true;
  if (m.quit_requested && !quitting) {
    quitting = true;
    if (quit_handler) quit_handler();
    exit_program(0);
  }
}

void set_quit_handler(QuitHandler handler) {
  quit_handler = handler;
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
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

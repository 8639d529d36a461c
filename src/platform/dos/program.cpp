#include "platform/dos/program.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/detail/host.h"
#include "platform/dos/detail/quit_signals.h"
#include "platform/dos/files.h"
#include "platform/machine/console.h"
#include "platform/machine/detail/host_wait.h"
#include "platform/machine/display.h"
#include "platform/text/detail/format.h"

namespace platform {
namespace {

// The shell's answer to a closed window; set once at start-up.
QuitHandler quit_handler = nullptr;

// The waits' answer to a quit request: the shell's, then the end of the program.
void answer_quit() {
  if (quit_handler) quit_handler();
  exit_program(0);
}

}  // namespace

void set_quit_handler(QuitHandler handler) {
  quit_handler = handler;
  set_quit_answer(answer_quit);
  watch_quit_signals();
}

void set_busy_handler(BusyHandler handler) {
  set_busy_pass_handler(handler);
  set_lock_wait_pass(serve_busy_pass);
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
  host::report_fatal(message.c_str());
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

#include "platform/dos/detail/quit_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "platform/machine/detail/host_wait.h"

namespace platform {
namespace {

// The host's own handler of SIGTERM, found when ours was installed. SDL's turns the signal into a
// quit event, and only that ends its wait for the next event, where an idle game sleeps.
void (*host_term_handler)(int) = nullptr;

extern "C" void on_quit_signal(int) {
  note_quit_signal();
  // Whichever signal came, the host is told as of a SIGTERM, so that its wait ends. (SDL's
  // handler installs itself again for SIGTERM; a later one reaches the game as the quit event.)
  if (host_term_handler != nullptr) host_term_handler(SIGTERM);
}

}  // namespace

void watch_quit_signals() {
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction previous {};
  ::sigaction(SIGTERM, nullptr, &previous);
  bool host_handles = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
                      previous.sa_handler != SIG_IGN && previous.sa_handler != on_quit_signal;
  if (host_handles) host_term_handler = previous.sa_handler;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform

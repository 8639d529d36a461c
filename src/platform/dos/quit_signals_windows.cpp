// The console's quit requests, for quit_signals.h: Ctrl+C, Ctrl+Break, the console closed, the
// session ending. Windows calls the handler on a thread of its own, and for a closed console, a
// logoff or a shutdown ends the process once the handler returns: the handler waits there while
// the game saves and ends the program itself.
#include <windows.h>

#include "platform/detail/host.h"
#include "platform/dos/detail/quit_signals.h"
#include "platform/machine/detail/host_wait.h"

namespace platform {
namespace {

BOOL WINAPI on_console_event(DWORD event) {
  note_quit_signal();
  host::interrupt_wait();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  ::Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void watch_quit_signals() {
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

}  // namespace platform

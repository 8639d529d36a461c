// The console's quit requests of quit_requests.h. Windows calls the handler on a thread of its
// own; for a closed console, a logoff or a shutdown it ends the process once the handler
// returns, so the handler waits there while the game saves and ends the program itself.
#include <windows.h>

#include "platform/detail/host.h"
#include "platform/dos/detail/quit_requests.h"

namespace platform {
namespace {

BOOL WINAPI on_console_event(DWORD event) {
  note_quit_request();
  host::interrupt_wait();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  ::Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void watch_quit_requests() {
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

}  // namespace platform

// Windows ends a session by sending each top-level window WM_QUERYENDSESSION, then WM_ENDSESSION,
// and may end the process as soon as the window has answered the latter. SDL 2.26 leaves both to
// DefWindowProc, and its message hook sees only posted messages, never these sent ones; so the
// window's procedure is wrapped here, and the quit answer (the save, then the program's end) runs
// inside WM_ENDSESSION, before the window answers. WM_QUERYENDSESSION keeps its TRUE: a save is
// quick, and nothing is asked of the player.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/machine/detail/host_wait.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/session_end.h"

namespace platform::sdl {
namespace {

// SDL's own procedure for the window, which every other message goes on to.
WNDPROC sdl_procedure = nullptr;

LRESULT CALLBACK on_message(HWND window, UINT message, WPARAM ending, LPARAM how) {
  // Sent messages arrive while the thread takes its messages: in host::poll, where a wait may
  // answer a quit request, or in a message box of a fatal ending, which is ending the program
  // already. A session that goes on (ending FALSE) changes nothing.
  if (message == WM_ENDSESSION && ending && window_state().polling) answer_quit_now();
  return ::CallWindowProcW(sdl_procedure, window, message, ending, how);
}

}  // namespace

void watch_session_end(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  sdl_procedure = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(info.info.win.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(on_message)));
}

}  // namespace platform::sdl

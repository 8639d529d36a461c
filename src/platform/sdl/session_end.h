#pragma once
// The desktop session's end (logging off, shutting down) as a quit request that saves before the
// session takes the program away. Implemented once per operating system (session_end_posix.cpp,
// session_end_windows.cpp).
#include <SDL.h>

namespace platform::sdl {

// Called by open_display once the window is final. On Windows, from then on a WM_ENDSESSION that
// ends the session, arriving while host::poll waits, is answered at once inside the message: the
// game saves and ends with exit code 0 before the window answers it. Does nothing on Linux, where
// the session's end comes as a signal (dos/detail/quit_signals.h).
void watch_session_end(SDL_Window* window);

}  // namespace platform::sdl

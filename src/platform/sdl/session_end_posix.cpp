#include "platform/sdl/session_end.h"

namespace platform::sdl {

// A desktop logging out sends SIGTERM or SIGHUP, which the quit signals turn into the request.
void watch_session_end(SDL_Window* /*window*/) {}

}  // namespace platform::sdl

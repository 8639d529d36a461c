#include "platform/sdl/wayland_buffers.h"

namespace platform::sdl {

// Windows has no Wayland: the window's surface or SDL's renderer takes every frame.
bool open_wayland_buffers(SDL_Window*) {
  return false;
}

bool wayland_buffers_open() {
  return false;
}

void present_on_wayland(WindowState&) {}

void close_wayland_buffers() {}

}  // namespace platform::sdl

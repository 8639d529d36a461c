// How the frame reaches the window. On X11, SDL's software renderer drawing straight into the
// window's own surface (the X server's shared-memory image): a 640x400 frame that changes a few
// times a second needs no GPU, and on machines without one (virtual machines, remote desktops,
// Xvfb) the accelerated path would load a software OpenGL driver, a tenth of a second and tens of
// megabytes before the first frame. Other desktops (Wayland, which has no such surface in SDL2,
// and scales for high DPI through the renderer) keep SDL's own choice.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {
namespace {

bool on_x11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && SDL_strcmp(driver, "x11") == 0;
}

}  // namespace

void choose_presentation() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!on_x11()) return;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Renderer* create_renderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer != nullptr || !on_x11()) return renderer;
  // A window whose surface fails still gets whatever renderer SDL offers.
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace platform::sdl

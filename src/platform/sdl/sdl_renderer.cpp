// How the frame reaches the window: SDL's software renderer drawing straight into the window's
// own surface. A 640x400 frame that changes a few times a second needs no GPU, and on machines
// without one (virtual machines, remote desktops, Xvfb) the accelerated path would load a
// software OpenGL driver: a tenth of a second and tens of megabytes before the first frame.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

void choose_presentation() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The window surface is the X server's shared memory image, not a texture of another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
}

SDL_Renderer* create_renderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // A desktop whose window surface fails still gets whatever renderer SDL offers.
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

}  // namespace platform::sdl

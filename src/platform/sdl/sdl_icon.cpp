#include "platform/sdl/sdl_icon.h"

namespace platform::sdl {
namespace {

// Rendered from the game's pictures at build time by tools/icon.
#include "sdl/opponent_icon.inc"

}  // namespace

void set_window_icon(SDL_Window* window) {
  // SDL only reads the pixels while it sets the icon.
  void* pixels = const_cast<unsigned char*>(opponent_icon_rgba);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, opponent_icon_size, opponent_icon_size, 32,
                                                         opponent_icon_size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace platform::sdl

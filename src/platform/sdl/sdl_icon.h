#pragma once
// The window's icon: the opponent, the same picture as the desktop menu's icon.
#include <SDL.h>

namespace platform::sdl {

// Called by open_display right after the window is created; a window without it keeps SDL's
// default icon.
void set_window_icon(SDL_Window* window);

}  // namespace platform::sdl

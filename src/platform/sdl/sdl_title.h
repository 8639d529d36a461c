#pragma once
// The window's title for the system's older readers, beside the one SDL sets (on X11, the
// old-style WM_NAME beside the UTF-8 _NET_WM_NAME).
#include <SDL.h>

namespace platform::sdl {

// Called by open_display once the window is final (after the renderer, which may make it anew):
// on X11, WM_NAME holds "モジツナギ" as compound text, which window lists that read only WM_NAME
// show rightly in any Japanese or UTF-8 locale. Does nothing on other video drivers.
void set_old_style_title(SDL_Window* window);

}  // namespace platform::sdl
